// A fresh engine context starts with its own empty services and hands the previous ones back
// when it goes.
#include "engine/engine_context.h"

#include <gtest/gtest.h>

#include "engine/tween.h"

namespace {

TEST(EngineContext, AFreshContextHasItsOwnServicesAndTheOuterOneComesBack) {
  engine::PrefsStore& outer = engine::current().prefs;
  outer.setInt("ContextProbe", 7);
  // Kept for the comparison at the end, since the nested context replaces its own roots.
  const auto outerRoots = engine::current().resources.roots();
  {
    engine::EngineContext fresh;
    EXPECT_EQ(&engine::current(), &fresh);
    EXPECT_EQ(&engine::current().prefs, &fresh.prefs);
    EXPECT_EQ(&engine::current().dispatcher, &fresh.dispatcher);
    EXPECT_EQ(&engine::current().scenes, &fresh.scenes);
    EXPECT_FALSE(engine::current().prefs.hasKey("ContextProbe"));
    EXPECT_FALSE(engine::current().resources.roots().empty());  // the packaged roots
    engine::current().resources.setRoots({"/nowhere"});
    {
      // A second level shows that contexts nest: when inner ends, fresh is current again, not the
      // outermost one.
      engine::EngineContext inner;
      EXPECT_EQ(&engine::current().prefs, &inner.prefs);
    }
    EXPECT_EQ(&engine::current().prefs, &fresh.prefs);
  }
  EXPECT_EQ(&engine::current().prefs, &outer);
  EXPECT_EQ(outer.getInt("ContextProbe", 0), 7);
  EXPECT_EQ(engine::current().resources.roots(), outerRoots);
  // The outer context lives on after this test, so the probe key must not stay in it.
  outer.deleteKey("ContextProbe");
}

TEST(EngineContext, AFreshContextStartsItsClockInputRandomAndTweensFromNothing) {
  engine::EngineContext outer;
  outer.time.advance(2.0);
  outer.input.setKey(engine::Key::A, true);
  // Outer has now moved one draw on, so if fresh shared its generator it would return the second
  // number, not this one.
  const uint64_t firstDraw = outer.random.next();
  float value = 0;
  // Runs from 0 to 1 over a length of 5 and is never stepped in its own context.
  engine::tween::value(0, 1, 5, [&](float v) { value = v; });
  ASSERT_EQ(engine::tween::activeCount(), 1u);
  {
    engine::EngineContext fresh;
    EXPECT_EQ(fresh.time.timeAsDouble(), 0.0);
    EXPECT_EQ(fresh.time.frameCount(), 0u);
    EXPECT_FALSE(fresh.input.key(engine::Key::A));
    EXPECT_EQ(fresh.random.next(), firstDraw);  // the same default seed, its own sequence
    EXPECT_EQ(engine::tween::activeCount(), 0u);
    engine::tween::update(1, 1);  // steps the fresh context's tweens only
  }
  // Had the step of 1 reached the outer tween, value would have left 0.
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(engine::tween::activeCount(), 1u);
  EXPECT_TRUE(outer.input.key(engine::Key::A));
  EXPECT_GT(outer.time.timeAsDouble(), 0.0);
}

}  // namespace
