// The in-place binary search over a sorted file: every line is found, absent keys and prefixes
// are not, and damaged files end the search without a crash.
#include "definitions/sorted_line_file.h"

#include <gtest/gtest.h>

#include "wordnet_fixture.h"

namespace {

using definitions::SortedLineFile;

TEST(SortedLineFile, FindsEveryLineAndNothingElse) {
  definitions_test::WordNetFixture dir;
  // A header of space-led lines, lines of very different lengths, no line end at the close.
  std::string text = "  1 licence line\n  2 licence line\n";
  const std::vector<std::string> keys = {"a",    "a_cappella", "aa",  "b",  "dog",
                                         "dogs", "do_up",      "zoo", "zzz"};
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < sorted.size(); ++i)
    text += sorted[i] + " " + std::string(i * 37 % 300, 'x') + (i + 1 < sorted.size() ? "\n" : "");
  dir.writeFile("sorted", text);

  SortedLineFile file;
  ASSERT_TRUE(file.open(dir.dir() / "sorted"));
  for (const std::string& key : keys) {
    const auto line = file.find(key);
    ASSERT_TRUE(line) << key;
    EXPECT_TRUE(line->starts_with(key + " ")) << key;
  }
  for (const char* absent : {"", "0", "ab", "do", "doe", "dogsx", "zz", "zzzz", "~"})
    EXPECT_FALSE(file.find(absent)) << absent;
  EXPECT_EQ(file.lineAt(0), "  1 licence line");
  EXPECT_EQ(file.lineAt(text.size()), std::nullopt);
}

TEST(SortedLineFile, DamagedFilesFindNothing) {
  definitions_test::WordNetFixture dir;
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"one endless line", std::string(SortedLineFile::kMaxLine * 3, 'q')},
      {"binary", std::string("\0\xff\n\n\x01 dog\n", 9)},
      {"unsorted", "zoo 1\ndog 2\napple 3\n"},
  };
  for (const auto& c : cases) {
    dir.writeFile("damaged", c.text);
    SortedLineFile file;
    ASSERT_TRUE(file.open(dir.dir() / "damaged")) << c.name;
    EXPECT_FALSE(file.find("dog")) << c.name;
  }
  SortedLineFile missing;
  EXPECT_FALSE(missing.open(dir.dir() / "nothing here"));
  EXPECT_FALSE(missing.find("dog"));
  EXPECT_FALSE(missing.open(dir.dir()));  // a folder is no file
}

}  // namespace
