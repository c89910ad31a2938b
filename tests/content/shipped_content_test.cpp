// The committed content under assets/: one validator pass over every level and daily file, the
// game's own loader over the whole catalogue, and the promises the tutorials rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/blocklist.h"
#include "content/game_dictionary.h"
#include "content/json_reader.h"
#include "content/level_json.h"
#include "content/level_map_manager.h"
#include "content/level_validator.h"
#include "content_fixture.h"
#include "content_review.h"
#include "engine/engine_context.h"
#include "engine/resources.h"

namespace {

// Adjacent literals are joined at compile time, so CW_SOURCE_ASSETS must expand to a string
// literal. The list lies in a data folder beside the assets, not among them.
const char* kBlocklist = CW_SOURCE_ASSETS "/../data/blocklist.txt";

// Flattens group, member and level in catalogue order, so index i is the level that the failure
// messages call i + 1. The pointers refer into the catalogue, which must outlive them and must not
// be reloaded while they are in use.
std::vector<const Level*> campaignLevels(const LevelMapManager& catalogue) {
  std::vector<const Level*> out;
  for (const auto& group : catalogue.lstLevelAll.lstGroup)
    for (const auto& member : group.lstMember)
      for (const auto& level : member.lstLevel) out.push_back(&level);
  return out;
}

}  // namespace

TEST(ShippedContent, PassesTheValidator) {
  content_test::ResourceRoots roots({CW_GENERATED_ASSETS});
  // The constructor reads the list at once, so the roots must be set before it and a failure shows
  // only through lastError.
  GameDictionary words("ospd");
  ASSERT_TRUE(words.lastError().empty()) << words.lastError();
  content::Blocklist blocklist;
  ASSERT_EQ(blocklist.load(kBlocklist), std::nullopt);
  auto report = content::checkCatalogue(CW_SOURCE_ASSETS, {&words.words, &blocklist}, {});
  // Each fault becomes its own non-fatal failure, so one run lists them all.
  for (const auto& fault : report.faults) ADD_FAILURE() << fault.text();
  // The group count is exact while the level count is only a floor, so levels may be added freely
  // but a new group means changing this number.
  EXPECT_EQ(report.groups, 78);
  EXPECT_GE(report.levels, 6000);
  // One file for each day of a leap year, 29 February included.
  EXPECT_EQ(report.dailyFiles, 366);
}

TEST(ShippedContent, LoadsAndKeepsTheTutorialPromises) {
  content_test::ResourceRoots roots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
  LevelMapManager catalogue;
  ASSERT_TRUE(catalogue.LoadLevelMap()) << catalogue.lastError();
  const auto levels = campaignLevels(catalogue);
  // Guards the fixed indices 0 and 9 used below.
  ASSERT_GE(levels.size(), 6000u);

  EXPECT_EQ(levels[0]->b, "NEW");
  // NEW covers columns 0 to 2 of row 0 and WE runs down from column 2, so the two words share the
  // W at column 2, row 0.
  EXPECT_EQ(levels[0]->e, (std::vector<std::string>{"0,0,H,NEW", "2,0,V,WE"}));
  // Index 9 is level 10, the first level that may carry a coin; the loop below demands none before
  // it.
  auto tenth = InfoWord::Parse(levels[9]->e.at(0));
  ASSERT_TRUE(tenth);
  EXPECT_TRUE(tenth->IsCoin()) << levels[9]->e.at(0);

  for (size_t i = 0; i < levels.size(); ++i) {
    size_t coins = 0, longest = 0;
    // The longest length must be known before the second pass, which compares each coin word with
    // it.
    for (const auto& entry : levels[i]->e)
      longest = std::max(longest, InfoWord::Parse(entry)->word.size());
    bool shorterExists = false;
    for (const auto& entry : levels[i]->e) {
      auto info = InfoWord::Parse(entry);
      shorterExists |= info->word.size() < longest;
      // The tutorial wheel reads NEW on purpose; every other wheel is shuffled.
      if (i > 0) {
        EXPECT_NE(info->word, levels[i]->b) << "level " << i + 1 << " spells an answer";
      }
      if (!info->IsCoin()) continue;
      ++coins;
      if (shorterExists || info->word.size() < longest) {
        EXPECT_LT(info->word.size(), longest) << "level " << i + 1 << " coin on the longest word";
      }
    }
    // Indices 0 to 8, levels 1 to 9, must hold no coin at all.
    if (i + 1 < 10) {
      EXPECT_EQ(coins, 0u) << "level " << i + 1;
    }
  }

  const auto& group0 = catalogue.lstGroupLv.at(0).lstMember;
  ASSERT_GE(group0.size(), 2u);
  EXPECT_EQ(group0[0].lc, 20);
  // With the first member fixed at 20, a sum of 48 puts the second at 28.
  EXPECT_EQ(group0[0].lc + group0[1].lc, 48);
  // The last four characters of d are cut off before the lookup, as the keys of Data carry no such
  // ending. For a d shorter than four the unsigned subtraction wraps and substr returns the whole
  // string.
  for (const auto& group : catalogue.lstGroupLv)
    for (const auto& member : group.lstMember)
      EXPECT_TRUE(catalogue.BGThumbnailData.Data.count(member.d.substr(0, member.d.size() - 4)));
}

TEST(ShippedContent, DailyPuzzlesAreSixAndSevenLetterWheelsWithSixOrMoreAnswers) {
  content_test::ResourceRoots roots({CW_SOURCE_ASSETS});
  // One parser serves all the files, so its buffers are reused from day to day.
  simdjson::dom::parser parser;
  std::set<size_t> sizes;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= content::daysInMonth(month); ++day) {
      std::vector<Level> levels;
      auto name = content::dailyResourceName(month, day);
      ASSERT_EQ(content::readLevelFile(engine::current().resources, name, parser, levels),
                std::nullopt);
      ASSERT_EQ(levels.size(), 1u) << name;
      EXPECT_TRUE(levels[0].b.size() == 6 || levels[0].b.size() == 7) << name;
      EXPECT_GE(levels[0].e.size(), 6u) << name;
      sizes.insert(levels[0].b.size());
    }
  }
  // The check on each day would also pass if every wheel had six letters; this one demands that
  // both lengths occur.
  EXPECT_EQ(sizes.size(), 2u);
}

// The curve a newcomer plays through, and the long common words every grid holds when they fit.
TEST(ShippedContent, FollowsTheCurveAndHoldsTheLongCommonWords) {
  review::Catalogue catalogue;
  ASSERT_EQ(review::loadCatalogue(CW_SOURCE_ASSETS, catalogue), std::nullopt);
  content::Blocklist blocklist;
  ASSERT_EQ(blocklist.load(kBlocklist), std::nullopt);
  // The index of common words is built with the blocklist, which therefore has to be loaded first.
  review::WordIndex common;
  ASSERT_EQ(review::WordIndex::common(CW_SCOWL_DIR, blocklist, common), std::nullopt);
  auto bonus = engine::readFile(CW_GENERATED_ASSETS "/ospd.txt");
  ASSERT_TRUE(bonus);

  const auto curve = review::measureCurve(catalogue.campaign, catalogue.memberSizes,
                                          review::WordIndex::fromLines(*bonus), {});
  for (const auto& fault : curve.faults) ADD_FAILURE() << fault;
  // An exact count, so a change to the campaign levels can move it even when the curve reports no
  // fault.
  EXPECT_EQ(curve.lighterOpenings, 310);

  for (size_t i = 0; i < catalogue.campaign.size(); ++i)
    for (const auto& word : review::leftOutLongWords(catalogue.campaign[i], common))
      ADD_FAILURE() << "level " << i + 1 << " leaves out " << word;
  // Daily levels have no running number, so their failures are reported by name.
  for (const auto& [name, level] : catalogue.daily)
    for (const auto& word : review::leftOutLongWords(level, common))
      ADD_FAILURE() << name << " leaves out " << word;
}
