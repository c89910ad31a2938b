// Glosses cut for the screen: the first clause, at most the given width, cut at a word.
#include "definitions/short_gloss.h"

#include <gtest/gtest.h>

namespace {

using definitions::shortGloss;

// Runs glosses through shortGloss with a chosen width. The dots count towards the width: "one two
// three..." is exactly 16 characters, and a single long word is cut to 7 letters plus the dots to
// fit 10.
TEST(ShortGloss, KeepsTheFirstClauseWithinTheWidth) {
  struct Case {
    std::string gloss;
    size_t width;
    std::string expected;
  } cases[] = {
      {"a domestic animal; occurs in many breeds; \"the dog barked\"", 120, "a domestic animal"},
      {"(of a ship; rare) moving swiftly; \"she sailed\"", 120, "(of a ship; rare) moving swiftly"},
      {"  spaced out  ", 120, "spaced out"},
      {"\"only an example\"", 120, ""},
      {"", 120, ""},
      {"one two three four five six", 16, "one two three..."},
      {"the genus Canis (probably descended from the wolf) that", 30, "the genus Canis..."},
      {"items, more items, and others", 10, "items..."},
      {"unbreakablelongword", 10, "unbreak..."},
  };
  for (const auto& c : cases) EXPECT_EQ(shortGloss(c.gloss, c.width), c.expected) << c.gloss;
  // Without a width the default limit applies, even to a first word of 300 letters.
  const std::string cut = shortGloss(std::string(300, 'a') + " b");
  EXPECT_LE(cut.size(), definitions::kShortGlossChars);
}

}  // namespace
