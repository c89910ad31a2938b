// Animator states: keyframed tracks, events, speed 0 pausing, looping, next states.
#include "engine/animator.h"

#include <gtest/gtest.h>

#include "support/harness.h"

using engine::AnimationClip;
using engine::AnimProperty;
using engine::View;

TEST(Animator, TracksEventsSpeedAndNextState) {
  test::Harness h;
  View* v = h.root().addChild("Star");
  View* glow = v->addChild("Glow");
  auto* anim = v->addComponent<engine::Animator>();
  std::vector<std::string> events;
  auto show = std::make_shared<AnimationClip>(0.5f);
  // A track names its target relative to the animator's view: the empty name is the view itself
  // and "Glow" its child. The keys at time 0 also set the starting pose.
  show->track("", AnimProperty::Scale, {{0, 0}, {0.25f, 1.2f}, {0.5f, 1}})
      .track("Glow", AnimProperty::Active, {{0, 0}, {0.25f, 1}})
      .event(0.25f, [&](View& at) { events.push_back("peak:" + at.name()); })
      .event(0.5f, [&](View&) { events.push_back("end"); });
  auto idle = std::make_shared<AnimationClip>(1.0f, true);
  idle->track("", AnimProperty::Rotation, {{0, 0}, {1, 360}}).event(0, [&](View&) {
    events.push_back("lap");
  });
  anim->addState("Show", show, "Idle");
  anim->addState("Idle", idle);

  anim->play("Show");
  // Playing applies the keys at time 0 at once, before a frame has run.
  EXPECT_EQ(v->scale().x, 0);
  EXPECT_FALSE(glow->activeSelf());
  h.runFor(0.25);
  EXPECT_NEAR(v->scale().x, 1.2f, 1e-3);
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"peak:Star"}));

  anim->speed = 0;  // paused
  h.runFor(1.0);
  // A quarter second of a half-second clip is 0.5, and the paused second adds nothing to it.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3);
  anim->speed = 1;
  h.runFor(0.25);
  EXPECT_EQ(anim->currentState(), "Idle");
  // Idle has no scale track, so the last scale set by Show stays in force.
  EXPECT_EQ(v->scale().x, 1);
  // Idle's event at 0 fires on entry and again after 1 s and 2 s, giving three laps. The remaining
  // half lap is 180 degrees, and the tolerance of 7 allows about 0.02 s of frame rounding.
  h.runFor(2.5);
  EXPECT_EQ(events, (std::vector<std::string>{"peak:Star", "end", "lap", "lap", "lap"}));
  EXPECT_NEAR(v->rotation(), 180, 7);

  anim->play("Missing");  // ignored with a warning
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST(Animator, ALoopKeepsItsPhaseAfterHoursOfLaps) {
  test::Harness h;
  View* v = h.root().addChild("Spinner");
  auto* anim = v->addComponent<engine::Animator>();
  int laps = 0;
  auto spin = std::make_shared<AnimationClip>(1.0f, true);
  spin->track("", AnimProperty::Rotation, {{0, 0}, {1, 360}}).event(0, [&](View&) { ++laps; });
  anim->addState("Spin", spin);
  anim->play("Spin");
  // A day of laps at once, then a quarter lap in frame steps: the steps must still count in
  // full, however many laps went before.
  anim->animate(86400.0f, 0);
  laps = 0;
  for (int i = 0; i < 15; ++i) anim->animate(1.0f / 60, 0);
  EXPECT_NEAR(anim->normalizedTime(), 86400.25f, 0.05f);
  // A loop is posed 30 times a second: the fifteenth step shows the fourteenth's pose.
  EXPECT_NEAR(v->rotation(), 84, 1);
  anim->animate(1.0f / 60, 0);
  EXPECT_NEAR(v->rotation(), 96, 1);
  for (int i = 0; i < 44; ++i) anim->animate(1.0f / 60, 0);
  EXPECT_EQ(laps, 1);
}
