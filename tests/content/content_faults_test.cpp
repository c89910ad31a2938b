// Content that is broken, hostile or unplayable stops the start with one line naming the file,
// and never crashes; fields the game never reads may hold any JSON type.
#include <gtest/gtest.h>

#include <string>

#include "content/level_map_manager.h"
#include "content_fixture.h"

using content_test::ResourceRoots;
using content_test::TempContent;

namespace {

// Small broken catalogues are written to a temporary folder and loaded through LevelMapManager,
// and the resulting message is compared with the expected one. This map declares one group with
// one member of one level, so a load needs just the map and kLevelFile. level() builds the text of
// that level file, and loadError() runs the load and hands back the message, or an empty string
// when the content is accepted.
const std::string kMap = R"({"g": {"a": "G", "c": "grp_sky", "sets": {"s1": {"lc": 1}}}})";
// Groups count from 0 and members from 1, so the sole member of kMap is read from 0_1. Messages
// name the file by this path without ".json".
const char* kLevelFile = "levels/base_level_group_0_1.json";

// One level record with the given wheel, grid and answers.
std::string level(const std::string& wheel, int cols, int rows, const std::string& answers) {
  // The answers text goes into the array as it stands, so callers supply the quotes and commas
  // themselves; an empty string gives an empty array.
  return R"({"l": {"b": ")" + wheel + R"(", "c": )" + std::to_string(cols) + R"(, "d": )" +
         std::to_string(rows) + R"(, "e": [)" + answers + "]}}";
}

std::string randomBytes() {
  std::string bytes;
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  uint32_t state = 12345;
  for (int i = 0; i < 4096; ++i) {
    state = state * 1103515245u + 12345u;
    // The top byte is taken because the low bits of this kind of generator repeat after short
    // cycles. The unsigned 32-bit state wraps around without undefined behaviour.
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

std::string loadError(const TempContent::Files& files) {
  TempContent dir(files);
  // The folder is declared before the roots, so it is destroyed after them: the old roots are back
  // in place before the files are deleted.
  ResourceRoots roots({dir.dir()});
  LevelMapManager catalogue;
  if (catalogue.LoadLevelMap()) return "";
  // A failed load must leave no partial tree behind. EXPECT records a breach but still lets the
  // message be returned.
  EXPECT_TRUE(catalogue.lstLevelAll.lstGroup.empty());
  return catalogue.lastError();
}

TEST(ContentFaults, BrokenOrDeepFilesGiveOneLineNamingTheFile) {
  // The brackets balance, so depth is the sole problem. A parser that recursed once per bracket
  // could run out of stack here.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Here the nesting sits under a level key instead of at the root. The case below fixes just the
  // file name in the message, leaving open which check refuses it.
  const std::string deepObject =
      R"({"l": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
  struct Case {
    const char* what;
    // A name with a slash creates folders, so "level_map.json/x" puts a directory where the map
    // file should be.
    TempContent::Files files;
    const char* start;
  } cases[] = {
      {"empty level file",
       {{"level_map.json", kMap}, {kLevelFile, ""}},
       "levels/base_level_group_0_1: JSON error (the file is empty)"},
      {"whitespace level file",
       {{"level_map.json", kMap}, {kLevelFile, " \n\t\r\n "}},
       "levels/base_level_group_0_1: JSON error (the file is empty)"},
      {"random bytes",
       {{"level_map.json", kMap}, {kLevelFile, randomBytes()}},
       "levels/base_level_group_0_1: JSON error"},
      {"deep arrays",
       {{"level_map.json", kMap}, {kLevelFile, deep}},
       "levels/base_level_group_0_1: JSON error"},
      {"deep inside a level",
       {{"level_map.json", kMap}, {kLevelFile, deepObject}},
       "levels/base_level_group_0_1: "},
      {"empty level map", {{"level_map.json", ""}}, "level_map: JSON error (the file is empty)"},
      {"empty picture set",
       {{"bg_thumbnail.json", ""}, {"level_map.json", kMap}},
       "bg_thumbnail: JSON error (the file is empty)"},
      {"catalogue without levels",
       {{"level_map.json", "{}"}},
       "level_map: the catalogue holds no levels"},
      {"level file without levels",
       {{"level_map.json", kMap}, {kLevelFile, "{}"}},
       "levels/base_level_group_0_1: the file holds no levels"},
      {"level map is a folder", {{"level_map.json/x", "{}"}}, "level_map: "},
  };
  for (const auto& c : cases) {
    const std::string error = loadError(c.files);
    // rfind with position 0 can match only at the very start, so 0 means the message begins with
    // the expected text and whatever follows it is free.
    EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(ContentFaults, AnUnplayableLevelIsRefusedAtLoad) {
  struct Case {
    const char* what;
    // These files are valid JSON with fields of the right type; what is wrong is the puzzle they
    // describe.
    std::string file;
    // A fragment of the expected message. "1,0,H,TEA" needs columns 1 to 3 but a 3-wide grid ends
    // at column 2. At x = 2147483647, adding the word length to test the edge would overflow an
    // int. SEAS needs two S and the wheel TEAS has one. TEA across from 0,0 puts E at 1,0, where
    // SEA down wants S.
    const char* reason;
  } cases[] = {
      {"x at the integer limit", level("TEA", 3, 1, R"("2147483647,0,H,TEA")"), "leaves the"},
      {"y at the integer limit", level("TEA", 3, 1, R"("0,2147483647,V,TEA")"), "leaves the"},
      {"outside the grid", level("TEA", 3, 1, R"("1,0,H,TEA")"), "leaves the"},
      {"wheel cannot make it", level("TEA", 3, 1, R"("0,0,H,TEE")"), "cannot be made"},
      {"crossings disagree", level("TEAS", 3, 3, R"("0,0,H,TEA", "0,0,V,SEA")"), "disagree"},
      {"empty wheel", level("", 3, 1, R"("0,0,H,TEA")"), "no wheel letters"},
      {"no answers", level("TEA", 3, 1, ""), "no answers"},
      {"duplicate answers", level("TEA", 3, 3, R"("0,0,H,TEA", "0,2,H,TEA")"), "twice"},
      {"grid too big", level("TEA", 2147483647, 2147483647, R"("0,0,H,TEA")"), "grid size"},
      {"down past the bottom", level("TEA", 1, 3, R"("0,1,V,TEA")"), "leaves the"},
      {"three-digit column", level("TEA", 3, 1, R"("100,0,H,TEA")"), "leaves the"},
      {"a comma in the word", level("TEA", 4, 1, R"("0,0,H,TE,A")"), "is not x,y"},
      {"a letter twice too often", level("TEAS", 4, 1, R"("0,0,H,SEAS")"), "cannot be made"},
      {"a coin word crossing wrong", level("TEAS", 3, 3, R"("0,0,HB,TEA", "1,0,VB,SEA")"),
       "disagree"},
  };
  for (const auto& c : cases) {
    const std::string error = loadError({{"level_map.json", kMap}, {kLevelFile, c.file}});
    // Levels are numbered from 1 in messages, and the file has one, so the fault must be pinned on
    // level 1.
    EXPECT_EQ(error.rfind("levels/base_level_group_0_1: level 1: ", 0), 0u)
        << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  // Levels that can be finished load, whatever form their entries take: stacked answers
  // whose columns spell no word, coin words, two-digit and zero-padded places, a wheel letter
  // used twice by one answer and once by another.
  const std::string sound[] = {
      level("ABC", 2, 2, R"("0,0,H,AB", "0,1,H,AC")"),
      level("TEAS", 3, 3, R"("0,0,HB,TEA", "0,0,VB,TAS")"),
      level("TEA", 16, 16, R"("13,15,H,TEA", "15,10,V,ATE")"),
      level("TEA", 3, 1, R"("00,0,H,TEA")"),
      level("TEAS", 4, 4, R"("0,0,H,TEAS", "3,0,V,SEAT")"),
      level("TEAT", 4, 4, R"("0,0,H,TEAT", "0,0,V,TATE")"),
  };
  // An empty string means the load succeeded. Edges count as inside: "13,15,H,TEA" fills columns
  // 13 to 15 of the last row in a 16 by 16 grid. TEAS and SEAT share the S at 3,0, so that
  // crossing agrees.
  for (const auto& file : sound)
    EXPECT_EQ(loadError({{"level_map.json", kMap}, {kLevelFile, file}}), "") << file;
}

TEST(ContentFaults, UnreadFieldsMayHoldAnyTypeWhileReadFieldsMustBeRight) {
  // Odd types sit in b, d, i, e and j of the group and in h, aa, e and y of the member, while a,
  // c, sets and lc keep their proper types.
  const std::string map = R"({"g": {"a": "G", "b": null, "c": "grp_sky", "d": "x", "i": [1],
    "e": 1e99, "j": {"k": 1},
    "sets": {"s1": {"a": "S", "lc": 1, "h": null, "aa": "text", "e": [], "y": false}}}})";
  // The same for a level: a, f and the unknown key "later" hold odd values, and b, c, d and e are
  // right.
  const std::string file = R"({"l": {"a": null, "f": {"x": [1]}, "b": "TEA", "c": 3, "d": 1,
    "e": ["0,0,H,TEA"], "later": null}})";
  {
    TempContent dir({{"level_map.json", map}, {kLevelFile, file}});
    ResourceRoots roots({dir.dir()});
    LevelMapManager catalogue;
    ASSERT_TRUE(catalogue.LoadLevelMap()) << catalogue.lastError();
    // The null h becomes an empty string instead of a fault.
    EXPECT_EQ(catalogue.lstGroupLv.at(0).lstMember.at(0).h, "");
    EXPECT_EQ(catalogue.lstLevelAll.lstGroup.at(0).lstMember.at(0).lstLevel.at(0).b, "TEA");
  }
  struct Case {
    const char* what;
    // One field is spoiled per row and the other file stays sound, so the message can have just
    // one cause. A count written as "1" is refused rather than converted, and null is refused for
    // a name, theme or wheel.
    std::string map, file;
  } wrong[] = {
      {"member name", R"({"g": {"sets": {"s1": {"a": null, "lc": 1}}}})", file},
      {"member picture", R"({"g": {"sets": {"s1": {"d": 5, "lc": 1}}}})", file},
      {"level count", R"({"g": {"sets": {"s1": {"lc": "1"}}}})", file},
      {"theme", R"({"g": {"c": null, "sets": {"s1": {"lc": 1}}}})", file},
      {"wheel", kMap, R"({"l": {"b": null, "c": 3, "d": 1, "e": ["0,0,H,TEA"]}})"},
      {"answers", kMap, R"({"l": {"b": "TEA", "c": 3, "d": 1, "e": "0,0,H,TEA"}})"},
  };
  for (const auto& c : wrong) {
    const std::string error = loadError({{"level_map.json", c.map}, {kLevelFile, c.file}});
    EXPECT_NE(error.find("field"), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
