// Tweens: end values of every easing, timing with delay, loops and yoyo, sequences, kill by
// target, and tweens whose view is destroyed while they run.
#include "engine/tween.h"

#include <gtest/gtest.h>

#include "engine/ease.h"
#include "engine/image.h"
#include "support/harness.h"

using engine::Ease;
using engine::Vec2;
using engine::Vec3;
using engine::View;
namespace tw = engine::tween;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : engine::allEases()) {
    SCOPED_TRACE(std::string(engine::easeName(e)));
    EXPECT_FLOAT_EQ(engine::evaluate(e, 0), 0);
    EXPECT_NEAR(engine::evaluate(e, 1), 1, 1e-6);
    EXPECT_NEAR(engine::evaluate(e, 0.999f), 1, 0.05);
    EXPECT_NEAR(engine::evaluate(e, 0.001f), 0, 0.05);
  }
  EXPECT_FLOAT_EQ(engine::evaluate(Ease::Linear, 0.25f), 0.25f);
  // OutQuad is 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(engine::evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_GT(engine::evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  // The next test's 75 % at half time depends on this default.
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

// The harness is declared before the view because members are initialised in order and v comes
// from h.root(). The tree owns v; the fixture only points at it.
struct TweenTest : ::testing::Test {
  test::Harness h;
  View* v = h.root().addChild("V");
};

TEST_F(TweenTest, MoveWithDelayAndDefaultEaseEndsExactly) {
  bool done = false;
  tw::moveLocal(v, {0, 195, 0}, 0.3f).delay(0.2f).onComplete([&] { done = true; });
  // 12 frames of 1/60 s use up the delay exactly, and none of that time may leak into the move.
  h.runFor(0.2);
  EXPECT_EQ(v->localPosition(), (Vec3{0, 0, 0}));
  h.runFrames(9);  // 0.15 s of 0.3 with OutQuad: 75 %
  EXPECT_NEAR(v->localPosition().y, 195 * 0.75f, 0.5f);
  EXPECT_FALSE(done);
  h.runFrames(9);
  EXPECT_TRUE(done);
  // Compared exactly, so the last step has to write the target itself and not a sum of rounded
  // steps.
  EXPECT_EQ(v->localPosition(), (Vec3{0, 195, 0}));
  EXPECT_FALSE(tw::isTweening(v));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  tw::moveLocalX(v, 100, 0.1f).delay(0.1f).ease(Ease::Linear);
  h.runFrames(1);
  v->setLocalPosition({50, 7, 0});
  h.runFor(0.15);  // 10 frames in all: 4 of the 6 the move takes
  // The start is the 50 set during the delay: 50 + 50 * 4/6 is about 83.3. A start read at
  // creation would be 0 and give about 66.7.
  EXPECT_NEAR(v->localPosition().x, 50 + 50 * 4 / 6.0f, 1.0f);
  // An X move must leave y to others, even when it changes while the tween waits.
  EXPECT_EQ(v->localPosition().y, 7);
  h.runFor(0.1);
  EXPECT_EQ(v->localPosition().x, 100);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
  int completes = 0;
  // Each loop takes 6 frames: 1 to 2, then back to 1. Frame 9 is halfway through the way back,
  // hence 1.5, and the callback comes once after the last loop, not once per loop.
  tw::scale(v, 2.0f, 0.1f).ease(Ease::Linear).loops(2, engine::LoopType::Yoyo).onComplete([&] {
    ++completes;
  });
  h.runFrames(6);
  EXPECT_NEAR(v->scale().x, 2.0f, 1e-3);
  h.runFrames(3);
  EXPECT_NEAR(v->scale().x, 1.5f, 0.02f);
  h.runFrames(3);
  EXPECT_NEAR(v->scale().x, 1.0f, 1e-3);
  EXPECT_EQ(completes, 1);

  View* w = h.root().addChild("W");
  auto t = tw::rotate(w, 90, 0.1f).ease(Ease::Linear).loops(-1);
  h.runFrames(9);
  // 9 frames are one and a half loops, so the angle is half of 90 again. Turns that added up would
  // stand at 135.
  EXPECT_NEAR(w->rotation(), 45, 1.0f);
  EXPECT_TRUE(t.isActive());
  h.runFor(2.0);
  EXPECT_TRUE(tw::isTweening(w));
  // A loop count of -1 never ends by itself, so only a kill stops it; the result is the number of
  // tweens killed.
  EXPECT_EQ(tw::kill(w), 1);
  EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, SequencesAppendJoinInsertIntervalsAndCallbacks) {
  std::vector<std::string> log;
  View* w = h.root().addChild("W");
  auto seq = tw::sequence();
  // The joined move shares the span 0 to 0.1 s with the one before it and adds no length. The
  // callback sits at 0.1, the interval runs to 0.2 and the way back to 0.3. insertCallback takes a
  // time from the start of the sequence, so it fires first although it is added last.
  seq.append(tw::moveLocalX(v, 100, 0.1f).ease(Ease::Linear))
      .join(tw::moveLocalX(w, -100, 0.1f).ease(Ease::Linear))
      .appendCallback([&] { log.push_back("mid@" + std::to_string(v->localPosition().x)); })
      .appendInterval(0.1f)
      .append(
          tw::moveLocalX(v, 0, 0.1f).ease(Ease::Linear).onComplete([&] { log.push_back("back"); }))
      .insertCallback(0.05f, [&] { log.push_back("early"); })
      .onComplete([&] { log.push_back("done"); });
  EXPECT_NEAR(seq.duration(), 0.3f, 1e-5);
  h.runFor(0.1);
  EXPECT_EQ(v->localPosition().x, 100);
  EXPECT_EQ(w->localPosition().x, -100);
  h.runFor(0.1);
  EXPECT_EQ(v->localPosition().x, 100);  // interval
  h.runFor(0.1);
  EXPECT_EQ(v->localPosition().x, 0);
  // The exact 100.000000 shows that the move writes its end value before the callback placed at
  // its end runs. A child's own onComplete comes before that of the sequence.
  EXPECT_EQ(log, (std::vector<std::string>{"early", "mid@100.000000", "back", "done"}));
  EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompletion) {
  auto* img = v->addComponent<engine::Image>();
  bool moved = false, faded = false;
  tw::moveLocal(v, {10, 0, 0}, 1).onComplete([&] { moved = true; });
  tw::fade(img, 0, 1).onComplete([&] { faded = true; });
  h.runFrames(2);
  EXPECT_TRUE(tw::isTweening(v));
  EXPECT_TRUE(tw::isTweening(img));
  // Passing true jumps to the end value and runs onComplete; the plain kill of the image below
  // does neither.
  EXPECT_EQ(tw::kill(v, true), 1);  // the view's tweens only, not its image's
  EXPECT_TRUE(moved);
  EXPECT_EQ(v->localPosition().x, 10);
  EXPECT_TRUE(tw::isTweening(img));
  tw::kill(img);
  EXPECT_FALSE(faded);
  EXPECT_LT(img->color.a, 1.0f);
  // After 2 of 60 frames OutQuad has done about 6.6 % of the fade, so the alpha stays near 0.93,
  // where the kill left it.
  EXPECT_GT(img->color.a, 0.9f);
  // Runs past the full second the fade would have taken, so a late callback would be noticed.
  h.runFrames(100);
  EXPECT_FALSE(faded);
}

TEST_F(TweenTest, TweensOfADestroyedViewDieWithItWithoutCallbacks) {
  bool called = false;
  View* doomed = v->addChild("Doomed");
  auto* img = doomed->addComponent<engine::Image>();
  tw::scale(doomed, 3.0f, 0.5f).onComplete([&] { called = true; });
  tw::color(img, engine::Color::black(), 0.5f).onComplete([&] { called = true; });
  auto seq = tw::sequence();
  // One sequence spans both views: its first half dies with the doomed one, its second half must
  // still move v.
  seq.append(tw::moveLocalY(doomed, 50, 0.2f)).append(tw::moveLocalY(v, 50, 0.2f));
  h.runFrames(3);
  v->find("Doomed")->destroy();
  h.runFrames(6);  // under ASan, a dangling tween would show here
  EXPECT_FALSE(called);
  // Only 9 of the 30 frames have passed, so the scale and colour tweens cannot have ended by
  // themselves. A sequence counts as one, whatever it holds.
  EXPECT_EQ(tw::activeCount(), 1u);  // the sequence runs on for the surviving view
  h.runFor(0.5);
  EXPECT_EQ(v->localPosition().y, 50);
  EXPECT_EQ(tw::activeCount(), 0u);
}

TEST_F(TweenTest, PlainValuesDelayedCallsAndRelativeMoves) {
  float x = 1;
  tw::to([&] { return x; }, [&](float f) { x = f; }, 5, 0.1f);
  float seen = -1;
  tw::value(10, 20, 0.1f, [&](float f) { seen = f; }).ease(Ease::Linear);
  bool fired = false;
  tw::delayedCall(0.2f, [&] { fired = true; });
  v->setLocalPosition({5, 5, 0});
  // The target is an offset from the start: {5, 5, 0} plus {10, 0, 0} ends at {15, 5, 0}.
  tw::moveLocal(v, {10, 0, 0}, 0.1f).relative();
  h.runFor(0.1);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(seen, 20);
  EXPECT_EQ(v->localPosition(), (Vec3{15, 5, 0}));
  EXPECT_FALSE(fired);
  h.runFor(0.1);
  EXPECT_TRUE(fired);
}
