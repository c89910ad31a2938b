// Content that is broken, hostile or unplayable stops the start with one line naming the file,
// and never crashes; fields the game never reads may hold any JSON type.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/level_map_manager.h"
#include "content_fixture.h"

using content_test::ResourceRoots;
using content_test::TempContent;

namespace {

// The smallest catalogue these tests build on: one group "g" holding one member "s1" whose level
// count is 1. With this map known to load, a fault in a test that varies the level file can be put
// down to that file.
const std::string kMap = R"({"g": {"a": "G", "c": "grp_sky", "sets": {"s1": {"lc": 1}}}})";
const char* kLevelFile = "levels/base_level_group_0_1.json";

// One level record with the given wheel, grid and answers.
std::string level(const std::string& wheel, int cols, int rows, const std::string& answers) {
  // The pieces are pasted in without escaping, so answers must arrive as quoted JSON strings
  // separated by commas, and a backslash escape in the wheel reaches the JSON parser intact. For
  // example, wheel TEA, 3, 1 and the entry "0,0,H,TEA" give {"l": {"b": "TEA", "c": 3, "d": 1,
  // "e": ["0,0,H,TEA"]}}.
  return R"({"l": {"b": ")" + wheel + R"(", "c": )" + std::to_string(cols) + R"(, "d": )" +
         std::to_string(rows) + R"(, "e": [)" + answers + "]}}";
}

// Noise from a linear congruential generator with a fixed seed, so a failure repeats with the same
// 4096 bytes on the next run.
std::string randomBytes() {
  std::string bytes;
  uint32_t state = 12345;
  for (int i = 0; i < 4096; ++i) {
    // Unsigned arithmetic wraps modulo 2^32 by definition. The top byte is the one kept because
    // the low bits of such a generator repeat after short periods. The first byte comes out as
    // 211.
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

// Loads a throwaway folder with these files and returns the load's error, or "" when it succeeds.
// It also checks that a refused load leaves no groups behind. That check is an EXPECT because
// gtest's ASSERT macros need a function returning void.
std::string loadError(const TempContent::Files& files) {
  TempContent dir(files);
  // Declared after dir so that it is destroyed first: the process-wide roots are put back before
  // the folder they point at is deleted.
  ResourceRoots roots({dir.dir()});
  LevelMapManager catalogue;
  if (catalogue.LoadLevelMap()) return "";
  EXPECT_TRUE(catalogue.lstLevelAll.lstGroup.empty());
  return catalogue.lastError();
}

TEST(ContentFaults, BrokenOrDeepFilesGiveOneLineNamingTheFile) {
  // 100,000 unclosed brackets would exhaust the stack of a parser that recurses once per level
  // without a limit, so this must come back as an ordinary error.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Here the nesting sits where a level record belongs. The matching case pins just the file name,
  // leaving open whether the depth or the wrong type is reported.
  const std::string deepObject =
      R"({"l": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
  // The start field is a prefix, so parser detail after it may vary. Several rows also lack the
  // level file, yet the error must name the broken file listed. The folder row works because
  // writing "level_map.json/x" makes level_map.json a directory.
  struct Case {
    const char* what;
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
    // Searching backwards from position 0 can match at 0 alone, which makes this a "starts with"
    // test.
    EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
  }
}

TEST(ContentFaults, AnUnplayableLevelIsRefusedAtLoad) {
  // Entries read x,y,direction,word with places counted from 0. "1,0,H,TEA" needs columns 1 to 3
  // of a grid whose last column is 2. At x = 2147483647, adding the word's length in a 32-bit int
  // would overflow, so the bounds check must hold there too. SEAS needs two S where the wheel TEAS
  // has one. TEA across and SEA down from 0,0 want T and S in the same cell.
  struct Case {
    const char* what;
    std::string file;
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
      // The wheel's layouts hold 3 to 16 buttons, each a letter A-Z.
      {"a 40-letter wheel", level("TEA" + std::string(37, 'X'), 3, 1, R"("0,0,H,TEA")"),
       "the wheel has 40 letters, not 3..16"},
      {"a 15,000-letter wheel", level("TEA" + std::string(14997, 'Q'), 3, 1, R"("0,0,H,TEA")"),
       "the wheel has 15000 letters"},
      {"a two-letter wheel", level("WE", 2, 1, R"("0,0,H,WE")"), "the wheel has 2 letters"},
      {"a lower-case wheel", level("tea", 3, 1, R"("0,0,H,tea")"), "not a letter A-Z"},
      {"a lower-case answer", level("TEAt", 3, 1, R"("0,0,H,TEA", "0,0,H,tea")"),
       "holds 't', not a letter A-Z"},
      {"a NUL in the wheel", level("TE\\u0000A", 3, 1, R"("0,0,H,TEA")"),
       "the wheel holds '\\x00', not a letter A-Z"},
      {"a NUL in an answer", level("TEA", 3, 1, R"("0,0,H,T\u0000A")"), "not a letter A-Z"},
  };
  for (const auto& c : cases) {
    const std::string error = loadError({{"level_map.json", kMap}, {kLevelFile, c.file}});
    // The level is named by its place counted from 1, not by its key, which is "l" in these files.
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
  // Comparing with "" prints the refusal itself on failure. The 16 by 16 case touches the edge
  // without crossing it: TEA from column 13 ends in column 15, the last one.
  for (const auto& file : sound)
    EXPECT_EQ(loadError({{"level_map.json", kMap}, {kLevelFile, file}}), "") << file;
}

// A key twice would read as one more level (in a member file) or one of two values (in a
// record), so the file is refused.
TEST(ContentFaults, AKeyTwiceInAFileOrARecordIsRefused) {
  // Both records are identical and playable on their own, so the repeated key is the one thing to
  // refuse.
  const std::string twoLevels = R"({"lv_1": {"b": "TEA", "c": 3, "d": 1, "e": ["0,0,H,TEA"]},
    "lv_1": {"b": "TEA", "c": 3, "d": 1, "e": ["0,0,H,TEA"]}})";
  const std::string twoWheels = R"({"lv_1": {"b": "TEA", "b": "SEA", "c": 3, "d": 1,
    "e": ["0,0,H,TEA"]}})";
  // Its case supplies a good level file, which leaves the catalogue as the sole source of the
  // error.
  const std::string twoMembers =
      R"({"g": {"a": "G", "c": "grp_sky", "sets": {"s1": {"lc": 1}, "s1": {"lc": 1}}}})";
  struct Case {
    const char* what;
    TempContent::Files files;
    const char* error;
  } cases[] = {
      {"a level key twice",
       {{"level_map.json", kMap}, {kLevelFile, twoLevels}},
       "levels/base_level_group_0_1: the key \"lv_1\" appears twice"},
      {"a field twice in a level",
       {{"level_map.json", kMap}, {kLevelFile, twoWheels}},
       "levels/base_level_group_0_1: lv_1: the key \"b\" appears twice"},
      {"a member twice in the catalogue",
       {{"level_map.json", twoMembers}, {kLevelFile, level("TEA", 3, 1, R"("0,0,H,TEA")")}},
       "level_map: g: field \"sets\": the key \"s1\" appears twice"},
  };
  // Compared whole, unlike the prefixes above, because the path matters: file, then record or
  // group, then field, down to the object that holds the repeated key.
  for (const auto& c : cases) EXPECT_EQ(loadError(c.files), c.error) << c.what;
}

// The game's own start: a new player begins on the first level with the tutorial that asks for
// NEW, then WE; a catalogue whose first level lacks them is refused.
TEST(ContentFaults, AFirstLevelWithoutTheTutorialWordsIsRefusedAtTheStart) {
  // Loading must succeed first: the tutorial rule is a separate check on a loaded catalogue, so a
  // level without NEW and WE is still playable content.
  auto startFault = [](const std::string& file) -> std::optional<std::string> {
    TempContent dir({{"level_map.json", kMap}, {kLevelFile, file}});
    ResourceRoots roots({dir.dir()});
    LevelMapManager catalogue;
    EXPECT_TRUE(catalogue.LoadLevelMap()) << catalogue.lastError();
    return content::firstTutorialFault(catalogue);
  };
  // NEW fills columns 0 to 2 of row 0, and WE runs down from its W at column 2, which is why the
  // grid needs two rows.
  EXPECT_EQ(startFault(level("NEW", 3, 2, R"("0,0,H,NEW", "2,0,V,WE")")), std::nullopt);
  EXPECT_EQ(startFault(level("GUM", 3, 3, R"("0,0,H,GUM", "2,0,V,MUG")")),
            "levels/base_level_group_0_1: level 1: the first level lacks the answers NEW and WE, "
            "which the first tutorial teaches");
  // One of the two words is not enough: NEW without WE is refused as well.
  EXPECT_NE(startFault(level("NEW", 3, 1, R"("0,0,H,NEW")")), std::nullopt);
}

TEST(ContentFaults, UnreadFieldsMayHoldAnyTypeWhileReadFieldsMustBeRight) {
  // Unread fields hold null, text, arrays, an object and a number far beyond any integer type. The
  // member's null "h" must load as an empty string.
  const std::string map = R"({"g": {"a": "G", "b": null, "c": "grp_sky", "d": "x", "i": [1],
    "e": 1e99, "j": {"k": 1},
    "sets": {"s1": {"a": "S", "lc": 1, "h": null, "aa": "text", "e": [], "y": false}}}})";
  const std::string file = R"({"l": {"a": null, "f": {"x": [1]}, "b": "TEA", "c": 3, "d": 1,
    "e": ["0,0,H,TEA"], "later": null}})";
  {
    // The inner block ends this folder and its roots before the loop below sets up its own.
    TempContent dir({{"level_map.json", map}, {kLevelFile, file}});
    ResourceRoots roots({dir.dir()});
    LevelMapManager catalogue;
    // ASSERT rather than EXPECT, since the at() calls below would throw on an empty catalogue.
    ASSERT_TRUE(catalogue.LoadLevelMap()) << catalogue.lastError();
    EXPECT_EQ(catalogue.lstGroupLv.at(0).lstMember.at(0).h, "");
    EXPECT_EQ(catalogue.lstLevelAll.lstGroup.at(0).lstMember.at(0).lstLevel.at(0).b, "TEA");
  }
  // Each row spoils one field the game reads and pairs it with a good counterpart file. A level
  // count of "1" in quotes is refused, not converted to a number.
  struct Case {
    const char* what;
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
    // Any wording passes as long as it speaks of a field, which tells a type fault from a JSON
    // syntax error.
    EXPECT_NE(error.find("field"), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
