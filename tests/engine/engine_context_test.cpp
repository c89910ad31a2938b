// A fresh engine context starts with its own empty services and hands the previous ones back
// when it goes.
#include "engine/engine_context.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineContext, AFreshContextHasItsOwnServicesAndTheOuterOneComesBack) {
  engine::PrefsStore& outer = engine::current().prefs;
  outer.setInt("ContextProbe", 7);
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
      engine::EngineContext inner;
      EXPECT_EQ(&engine::current().prefs, &inner.prefs);
    }
    EXPECT_EQ(&engine::current().prefs, &fresh.prefs);
  }
  EXPECT_EQ(&engine::current().prefs, &outer);
  EXPECT_EQ(outer.getInt("ContextProbe", 0), 7);
  EXPECT_EQ(engine::current().resources.roots(), outerRoots);
  outer.deleteKey("ContextProbe");
}

}  // namespace
