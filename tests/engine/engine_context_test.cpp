// A fresh engine context starts with its own empty services and hands the previous ones back
// when it goes.
#include "engine/engine_context.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineContext, AFreshContextHasItsOwnServicesAndTheOuterOneComesBack) {
  engine::PrefsStore& outer = engine::PrefsStore::instance();
  outer.setInt("ContextProbe", 7);
  const auto outerRoots = engine::Resources::instance().roots();
  {
    engine::EngineContext fresh;
    EXPECT_EQ(&engine::current(), &fresh);
    EXPECT_EQ(&engine::PrefsStore::instance(), &fresh.prefs);
    EXPECT_EQ(&engine::MainThreadDispatcher::instance(), &fresh.dispatcher);
    EXPECT_EQ(&engine::SceneRegistry::instance(), &fresh.scenes);
    EXPECT_FALSE(engine::PrefsStore::instance().hasKey("ContextProbe"));
    EXPECT_FALSE(engine::Resources::instance().roots().empty());  // the packaged roots
    engine::Resources::instance().setRoots({"/nowhere"});
    {
      engine::EngineContext inner;
      EXPECT_EQ(&engine::PrefsStore::instance(), &inner.prefs);
    }
    EXPECT_EQ(&engine::PrefsStore::instance(), &fresh.prefs);
  }
  EXPECT_EQ(&engine::PrefsStore::instance(), &outer);
  EXPECT_EQ(outer.getInt("ContextProbe", 0), 7);
  EXPECT_EQ(engine::Resources::instance().roots(), outerRoots);
  outer.deleteKey("ContextProbe");
}

}  // namespace
