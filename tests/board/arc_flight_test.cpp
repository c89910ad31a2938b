// The arc flight's maths and the routine every user runs.
#include "board/arc_flight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/trajectory.h"
#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/time.h"
#include "engine/view.h"
#include "support/harness.h"

namespace {
// Tests the arc at three levels: the planned path as plain numbers, the FollowArc routine moving a
// view frame by frame, and the Trajectory component that removes its own view. The path tests call
// PlanArc and sample at(p) from 0 to 1 without a scene. The routine tests need a harness and a
// behaviour to own the routine, and learn of the landing through the end action. This tolerance
// serves most comparisons; the far end of a computed arc is allowed 1e-3.
constexpr float kEps = 1e-4f;

float distance(engine::Vec2 a, engine::Vec2 b) { return (a - b).length(); }

TEST(ArcPath, SixApartWithASmallBendIsAHalfCircleOfRadiusThree) {
  // The ends are 6 apart, so no circle through both can have a radius below 3. The bend of 1.3 is
  // too small and is raised to 3, which puts the centre at the midpoint (0, 1).
  ArcPath path = PlanArc({-3, 1}, {3, 1}, 1.3f);
  EXPECT_NEAR(path.radius, 3.0f, kEps);
  EXPECT_NEAR(path.bend, 3.0f, kEps);
  EXPECT_NEAR(path.centre.x, 0.0f, kEps);
  EXPECT_NEAR(path.centre.y, 1.0f, kEps);
  // Only the size of the sweep is checked, not its direction.
  EXPECT_NEAR(std::fabs(path.sweep), 3.1415927f, 1e-3f);
  for (float p : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    EXPECT_NEAR(distance(path.at(p), path.centre), 3.0f, kEps) << p;
  EXPECT_NEAR(distance(path.at(0), {-3, 1}), 0.0f, kEps);
  EXPECT_NEAR(distance(path.at(1), {3, 1}), 0.0f, 1e-3f);
}

TEST(ArcPath, TheSignOfTheBendPicksTheSide) {
  // Travelling along +x, the right-hand normal points down (-y).
  ArcPath right = PlanArc({0, 0}, {4, 0}, 5.0f);
  ArcPath left = PlanArc({0, 0}, {4, 0}, -5.0f);
  EXPECT_LT(right.centre.y, 0.0f);
  EXPECT_GT(left.centre.y, 0.0f);
  EXPECT_NEAR(right.centre.y, -left.centre.y, kEps);
  EXPECT_NEAR(right.radius, 5.0f, kEps);
  // The shorter way round: the mid point bulges away from the centre.
  EXPECT_GT(right.at(0.5f).y, 0.0f);
  EXPECT_LT(left.at(0.5f).y, 0.0f);
  EXPECT_NEAR(distance(right.at(1), {4, 0}), 0.0f, 1e-3f);
  EXPECT_NEAR(distance(left.at(1), {4, 0}), 0.0f, 1e-3f);
}

TEST(ArcPath, StartAndEndTheSameStaysPut) {
  ArcPath path = PlanArc({2, -1}, {2, -1}, 1.3f);
  // Equal ends give no direction to take a normal from, so the path is flagged and has to return
  // the same point for each p instead of NaN.
  EXPECT_TRUE(path.degenerate);
  for (float p : {0.0f, 0.5f, 1.0f}) {
    engine::Vec2 at = path.at(p);
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
    EXPECT_NEAR(distance(at, {2, -1}), 0.0f, kEps);
  }
  ArcPath zeroBend = PlanArc({0, 0}, {1, 1}, 0.0f);  // sign(0) = 1: a half circle
  EXPECT_NEAR(zeroBend.radius, std::sqrt(2.0f) / 2, kEps);
}

// Adds nothing of its own; it gives startRoutine an owner on the moving view.
class Flyer : public engine::Behaviour {};

TEST(FollowArc, StepsOncePerFrameAndLandsExactlyWithItsEndAction) {
  engine::View* mover = nullptr;
  Flyer* owner = nullptr;
  test::Harness h([&](engine::View& scene) {
    mover = scene.addChild("Mover");
    owner = mover->addComponent<Flyer>();
  });
  h.runFrames(1);
  int arrived = 0;
  owner->startRoutine(FollowArc(mover, {-3, 0}, {3, 0}, 1.3f, 0.2f, [&] { ++arrived; }));
  // No frame has run since startRoutine, so the routine has to place the mover at the start within
  // that call.
  EXPECT_NEAR(distance(mover->worldPosition().xy(), {-3, 0}), 0.0f, kEps);  // first frame: at S
  float maxOff = 0;
  while (arrived == 0) {
    h.runFrames(1);
    // The ends lie evenly about the origin and the bend is raised to 3, so the circle's centre is
    // (0, 0).
    maxOff = std::max(maxOff, std::fabs(distance(mover->worldPosition().xy(), {0, 0}) - 3.0f));
    // Keeps a flight that never lands from hanging the test; the check on arrived then fails.
    if (engine::current().time.frameCount() > 100) break;
  }
  EXPECT_EQ(arrived, 1);
  EXPECT_LT(maxOff, 1e-3f);  // on the circle all the way
  // Compared exactly: the landing has to be the given end point, not the last point computed on
  // the arc, which carries rounding.
  EXPECT_EQ(mover->worldPosition(), (engine::Vec3{3, 0, 0}));

  int stayed = 0;
  // A flight to the same place still has to call its end action once, or whatever waits for it
  // would never go on.
  owner->startRoutine(FollowArc(mover, {1, 1}, {1, 1}, 1.3f, 0.1f, [&] { ++stayed; }));
  h.runFor(0.2);
  EXPECT_EQ(stayed, 1);
  EXPECT_NEAR(distance(mover->worldPosition().xy(), {1, 1}), 0.0f, kEps);
}

TEST(FollowArc, ReducedMotionHalvesEveryFlight) {
  engine::View* mover = nullptr;
  Flyer* owner = nullptr;
  test::Harness h([&](engine::View& scene) {
    mover = scene.addChild("Mover");
    owner = mover->addComponent<Flyer>();
  });
  // The second call can reuse the mover because each flight puts it back at its start.
  auto framesToLand = [&] {
    bool arrived = false;
    owner->startRoutine(FollowArc(mover, {-3, 0}, {3, 0}, 1.3f, 0.6f, [&] { arrived = true; }));
    int frames = 0;
    while (!arrived && frames < 200) {
      h.runFrames(1);
      ++frames;
    }
    return frames;
  };
  const int plain = framesToLand();
  engine::current().prefs.setInt("ReducedMotion", 1);
  const int reduced = framesToLand();
  EXPECT_NEAR(plain, 36, 1);  // 0.6 s at 60 frames a second
  // Half of 0.6 s is 0.3 s, or 18 frames; one frame either way is allowed for the landing.
  EXPECT_NEAR(reduced, 18, 1);
  EXPECT_EQ(mover->worldPosition(), (engine::Vec3{3, 0, 0}));  // still lands on the spot
}

TEST(Trajectory, FliesFromStartToEndAndDestroysItself) {
  engine::View* holder = nullptr;
  test::Harness h([&](engine::View& scene) { holder = scene.addChild("Holder"); });
  h.runFrames(1);
  engine::View* projectile = holder->addChild("Projectile");
  auto* t = projectile->addComponent<Trajectory>();
  // The ends and the flag are set before refreshLifecycle and the first frame, so the flight
  // begins with its values known.
  t->startPos = {0, -2, 0};
  t->endPos = {1, 2, 0};
  t->isFly = true;
  projectile->refreshLifecycle();
  h.runFrames(2);
  // Still there after two frames: without this check, a projectile destroyed at once would pass.
  EXPECT_EQ(holder->childCount(), 1u);
  h.runFor(1.2);
  EXPECT_EQ(holder->childCount(), 0u);
}

}  // namespace
