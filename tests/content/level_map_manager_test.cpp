// Reading the catalogue into the level tree: order from the file, member numbers from 1,
// field-by-name reading, theme lookups, and one clear fault for a broken file.
#include "content/level_map_manager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "content/game_dictionary.h"
#include "content_fixture.h"

using content_test::ResourceRoots;
using content_test::TempContent;

// One load fills three structures that the test then walks: lstGroupLv with the group records,
// lstLevelAll with the levels under the same group index, and BGThumbnailData with the pictures.
// The ASSERT on a size comes before the indexing that depends on it, so a short tree ends the test
// instead of reading past a vector's end.
TEST(LevelMapManager, ReadsGroupsMembersAndLevelsInFileOrder) {
  ResourceRoots roots({content_test::fixtureDir()});
  LevelMapManager catalogue;
  // Constructing the manager is enough to set the static Ins; no load has run yet.
  EXPECT_EQ(LevelMapManager::Ins, &catalogue);
  ASSERT_TRUE(catalogue.LoadLevelMap()) << catalogue.lastError();

  // "zeta" comes first in the file, so it is group 0 although "alpha" sorts before it.
  ASSERT_EQ(catalogue.lstGroupLv.size(), 2u);
  const GroupLevel& first = catalogue.lstGroupLv[0];
  EXPECT_EQ(first.a, "Second Key First");
  EXPECT_EQ(first.c, "grp_forest");
  EXPECT_FLOAT_EQ(first.d, 1.5f);
  EXPECT_EQ(first.e, 7);
  EXPECT_TRUE(first.i);
  EXPECT_EQ(first.f, 0);  // missing numbers read as 0
  ASSERT_EQ(first.lstMember.size(), 2u);
  EXPECT_EQ(first.lstMember[0].a, "Fern");  // "m9" before "m1": file order
  EXPECT_EQ(first.lstMember[1].lc, 1);
  EXPECT_TRUE(catalogue.lstGroupLv[1].lstMember.empty());  // no "sets": no members

  // Member 2 of group 0 comes from base_level_group_0_2.
  const auto& members = catalogue.lstLevelAll.lstGroup.at(0).lstMember;
  ASSERT_EQ(members.size(), 2u);
  ASSERT_EQ(members[0].lstLevel.size(), 2u);
  EXPECT_EQ(members[0].lstLevel[0].b, "NEW");  // "lv_b" before "lv_a"
  const Level& second = members[0].lstLevel[1];
  EXPECT_EQ(second.a, 0);
  EXPECT_EQ(second.f, 0);
  EXPECT_EQ(second.c, 4);
  // Index 1 is member 2, because file names number members from 1 while the vector starts at 0.
  EXPECT_EQ(members[1].lstLevel.at(0).b, "TEA");
  EXPECT_TRUE(catalogue.lstLevelAll.lstGroup.at(1).lstMember.empty());

  // 3,0,VB,SUN runs down column 3 from row 0 and carries coins.
  auto sun = InfoWord::Parse(second.e.at(0));
  // Parse returns an optional, so the test must stop here on an empty one before sun is
  // dereferenced.
  ASSERT_TRUE(sun);
  EXPECT_EQ(sun->x, 3);
  EXPECT_EQ(sun->y, 0);
  EXPECT_TRUE(sun->IsVertical());
  EXPECT_TRUE(sun->IsCoin());
  EXPECT_EQ(sun->word, "SUN");
  EXPECT_FALSE(sun->isCheck);

  EXPECT_EQ(catalogue.BGThumbnailData.thumbnails.size(), 2u);
  EXPECT_EQ(catalogue.BGThumbnailData.Data.at("forest_2"), "forest_2");
}

// An entry has exactly four comma-separated fields without spaces: two numbers, H or V with at
// most one B after it, and a word that is not empty. A number may carry a minus but no plus, may
// have leading zeros, and must fit a signed 32-bit integer.
TEST(LevelMapManager, AnswerEntriesParseOnlyInTheirExactForm) {
  struct Case {
    const char* entry;
    bool ok;
  } cases[] = {{"0,2,H,NEW", true},
               {"10,0,HB,SUNRISE", true},
               {"0,2,D,NEW", false},
               {"0,2,H", false},
               {"0,2,H,NEW,X", false},
               {"a,2,H,NEW", false},
               {"0,2,H,", false},
               {",2,V,NEW", false},
               {"0, 2,V,NEW", false},
               {"0,2,VB,NEW", true},
               {"0,2,BH,NEW", false},
               {"0,2,HBB,NEW", false},
               {"0,2,h,NEW", false},
               {"007,-0,V,NEW", true},
               {"+1,0,H,NEW", false},
               {"-,0,H,NEW", false},
               {"0,2147483647,H,NEW", true},
               {"2147483648,0,H,NEW", false},
               {"-2147483648,0,H,NEW", true},
               {"-2147483649,0,H,NEW", false},
               {"000000000000000000001,0,H,NEW", true},
               {"99999999999999999999,0,H,NEW", false}};
  for (const auto& c : cases) EXPECT_EQ(InfoWord::Parse(c.entry).has_value(), c.ok) << c.entry;
  // The lowest value has no positive counterpart in 32 bits, so reading the digits as a positive
  // int and negating afterwards would overflow.
  EXPECT_EQ(InfoWord::Parse("-2147483648,7,H,NEW")->x, INT32_MIN);
  // The limit is on the value and not on the count of digits: leading zeros are passed over and x
  // is 1.
  EXPECT_EQ(InfoWord::Parse("000000000000000000001,0,H,NEW")->x, 1);
}

// Nothing is loaded here: the lookups answer on a fresh manager.
TEST(LevelMapManager, ThemeLookups) {
  LevelMapManager catalogue;
  // This ties grp_forest to index 1 of content::themes(), so reordering that table breaks the
  // line.
  EXPECT_EQ(catalogue.GetColor("grp_forest"), content::themes()[1].color);
  EXPECT_EQ(catalogue.GetColor("grp_beach").a, 1.0f);
  // A key matches only as a whole. The empty key, a capital, a missing prefix and a trailing space
  // each miss and give the clear colour.
  for (const char* key : {"", "grp_Forest", "forest", "grp_forest "})
    EXPECT_EQ(catalogue.GetColor(key), engine::Color::clear()) << key;
  EXPECT_EQ(catalogue.GetMat("grp_winter"), "mat_winter");
  EXPECT_EQ(catalogue.GetSprites("grp_starlight"), "img_starlight");
  // An unknown key gets the sunrise names here, where GetColor answers with clear.
  EXPECT_EQ(catalogue.GetMat("nope"), "mat_sunrise");
  EXPECT_EQ(catalogue.GetSprites(""), "img_sunrise");
}

TEST(LevelMapManager, ABrokenResourceStopsLoadingWithOneMessageAndAnEmptyTree) {
  // Two sets make two members, so the loader asks for base_level_group_0_1 and then
  // base_level_group_0_2.
  const std::string map =
      R"({"g": {"a": "G", "c": "grp_sky", "sets": {"s1": {"lc": 1}, "s2": {"lc": 1}}}})";
  // This level loads without a fault, so in the cases that use it the message must name the other
  // file.
  const std::string level = R"({"l": {"b": "TEA", "c": 3, "d": 1, "e": ["0,0,H,TEA"]}})";
  // The message is only the start of the expected text, since a byte offset or the reader's own
  // wording may follow. It narrows from file to record to field. The number 4294967296 is 2^32,
  // which a read cut to 32 bits would turn into 0 without any error.
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    const char* message;
  } cases[] = {
      {"no catalogue", {}, "level_map: missing resource"},
      {"second member missing",
       {{"level_map.json", map}, {"levels/base_level_group_0_1.json", level}},
       "levels/base_level_group_0_2: missing resource"},
      {"syntax", {{"level_map.json", R"({"g": {"a": "G",, }})"}}, "level_map: JSON error at byte "},
      {"root not an object",
       {{"level_map.json", "[1, 2]"}},
       "level_map: the file is not a JSON object"},
      {"wrong type",
       {{"level_map.json", map},
        {"levels/base_level_group_0_1.json", level},
        {"levels/base_level_group_0_2.json", R"({"l7": {"b": "TEA", "c": "three"}})"}},
       "levels/base_level_group_0_2: l7: field \"c\": "},
      {"number too big",
       {{"level_map.json", R"({"g": {"a": "G", "sets": {"s": {"lc": 4294967296}}}})"}},
       "level_map: g: field \"sets\": s: field \"lc\": "},
      {"sets not an object",
       {{"level_map.json", R"({"g": {"a": "G", "sets": "none"}})"}},
       "level_map: g: field \"sets\": "},
      {"broken picture set",
       {{"bg_thumbnail.json", R"({"thumbnails": [1]})"}, {"level_map.json", map}},
       "bg_thumbnail: field \"thumbnails\": "},
  };
  for (const auto& c : cases) {
    // Locals are destroyed in reverse order, so roots goes before the folder it points to.
    TempContent dir(c.files);
    ResourceRoots roots({dir.dir()});
    LevelMapManager catalogue;
    EXPECT_FALSE(catalogue.LoadLevelMap()) << c.what;
    // With position 0, rfind can match only at the start, which makes this a prefix test: 0 on a
    // match, npos otherwise.
    EXPECT_EQ(catalogue.lastError().rfind(c.message, 0), 0u)
        << c.what << ": " << catalogue.lastError();
    // Both lists must be empty even when the first member's file was good and only the second
    // failed.
    EXPECT_TRUE(catalogue.lstGroupLv.empty()) << c.what;
    EXPECT_TRUE(catalogue.lstLevelAll.lstGroup.empty()) << c.what;
  }
}

TEST(LevelMapManager, LoadGameContentReportsTheFirstFault) {
  LevelMapManager catalogue;
  GameDictionary words;
  {
    // The inner block ends these roots before the second set is installed below.
    ResourceRoots roots({content_test::fixtureDir()});
    EXPECT_EQ(content::loadGameContent(catalogue, words), std::nullopt);
    EXPECT_TRUE(words.CheckWord("SUN", 2));
  }
  // The catalogue and its one level are complete here, so the first fault left to report is the
  // absent word list.
  TempContent noWords({{"level_map.json", R"({"g": {"a": "G", "sets": {"s": {"lc": 1}}}})"},
                       {"levels/base_level_group_0_1.json",
                        R"({"l": {"b": "TEA", "c": 3, "d": 1, "e": ["0,0,H,TEA"]}})"}});
  ResourceRoots roots({noWords.dir()});
  EXPECT_EQ(content::loadGameContent(catalogue, words),
            std::optional<std::string>("ospd: missing resource"));
}
