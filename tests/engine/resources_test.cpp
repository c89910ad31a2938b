#include "engine/resources.h"

#include <gtest/gtest.h>

TEST(Resources, SafeNames) {
  struct Case {
    const char* name;
    bool safe;
  };
  for (const Case& c :
       {Case{"level_map", true}, Case{"levels/base_level_group_0_1", true},
        Case{"../etc/passwd", false}, Case{"/etc/passwd", false}, Case{"bg//x", false},
        Case{"", false}, Case{"bg/./x", false}, Case{"bg/", false}}) {
    EXPECT_EQ(engine::Resources::isSafeName(c.name), c.safe) << c.name;
  }
}
