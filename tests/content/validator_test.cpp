// The level validator: each fault it must catch, as a table, and the catalogue-wide checks on
// a small catalogue.
#include <gtest/gtest.h>

#include "content/blocklist.h"
#include "content/level_validator.h"
#include "content/word_set.h"
#include "content_fixture.h"

namespace {

// Feeds the validator small made-up content and looks for the text of the faults it returns.
// Single levels built by testLevel go through checkLevel with a word list and a blocklist; whole
// catalogues are written to a temporary folder and go through checkCatalogue, with the rules
// shrunk to fit them. Faults are joined into one string and searched for a fragment, so a case may
// raise further faults without failing. Only the sound levels in the table demand an empty list.
Level testLevel(std::string wheel, int cols, int rows, std::vector<std::string> answers) {
  Level l;
  l.b = std::move(wheel);
  l.c = cols;
  l.d = rows;
  l.e = std::move(answers);
  return l;
}

std::string joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const auto& f : faults) out += f + "; ";
  return out;
}

}  // namespace

TEST(LevelValidator, FindsEveryKindOfFault) {
  // SEX is listed as a word on purpose, so the blocklist is what objects to it. TAC is left out,
  // so a word the wheel can spell still fails.
  content::WordSet words;
  for (const char* w : {"NEW", "WE", "CAT", "ACT", "TEA", "EAT", "ATE", "DOG", "SEX", "TEN", "NET"})
    words.insert(w);
  content::Blocklist block;
  // The blocklist entry is in lower case while the answer is in upper case, so the match must
  // ignore case.
  ASSERT_EQ(block.parse("[hard] sex"), std::nullopt);
  // The rules hold pointers to both lists, which must live as long as the rules are used.
  const content::LevelRules rules{&words, &block};
  struct Case {
    const char* what;
    Level level;
    const char* fault;  // nullptr: sound
  } cases[] = {
      {"tutorial", testLevel("NEW", 3, 2, {"0,0,H,NEW", "2,0,V,WE"}), nullptr},
      {"crossing", testLevel("CAT", 3, 3, {"0,0,H,CAT", "1,0,V,ACT"}), nullptr},
      {"letter not on the wheel", testLevel("CAT", 3, 1, {"0,0,H,TEA"}), "cannot be made from CAT"},
      {"letter used twice", testLevel("NEW", 3, 3, {"0,0,H,NEW", "2,0,V,WEE"}), "cannot be made"},
      {"not a word", testLevel("CTA", 3, 1, {"0,0,H,TAC"}), "TAC is not in the word list"},
      {"blocklisted", testLevel("SEX", 3, 1, {"0,0,H,SEX"}), "SEX is on the blocklist"},
      {"bad entry", testLevel("NEW", 3, 1, {"0,0,D,NEW"}), "is not x,y,H|V|HB|VB,WORD"},
      {"outside", testLevel("NEW", 3, 1, {"1,0,H,NEW"}), "leaves the 3x1 grid"},
      {"negative", testLevel("NEW", 3, 3, {"0,-1,V,NEW"}), "leaves the 3x3 grid"},
      {"crossing disagrees", testLevel("CATE", 3, 3, {"0,0,H,CAT", "1,0,V,TEA"}),
       "crossing letters disagree at (1,0)"},
      {"side by side", testLevel("ACTE", 3, 2, {"0,0,H,CAT", "0,1,H,TEA"}), "are not an answer"},
      {"runs into a word", testLevel("TENA", 4, 3, {"0,0,H,TEN", "3,0,V,ATE"}),
       "runs into other letters"},
      {"two pieces", testLevel("CATDOG", 5, 3, {"0,0,H,CAT", "2,2,H,DOG"}), "falls apart"},
      {"repeated", testLevel("TEN", 3, 3, {"0,0,H,TEN", "0,0,V,TEN"}), "appears twice"},
      {"no answers", testLevel("NEW", 3, 1, {}), "no answers"},
      {"no wheel", testLevel("", 3, 1, {"0,0,H,NEW"}), "no wheel letters"},
      {"no grid", testLevel("NEW", 0, 1, {"0,0,H,NEW"}), "grid size 0x1"},
      {"coins in both directions", testLevel("CAT", 3, 3, {"0,0,HB,CAT", "1,0,VB,ACT"}), nullptr},
  };
  // In the disagreeing crossing, CAT runs across from (0,0) and puts A at (1,0), where TEA running
  // down puts T. In the case that runs into a word, TEN fills columns 0 to 2 and ATE starts in
  // column 3 of the same row, so the row reads TENA. The one that goes outside starts NEW at
  // column 1 and needs column 3 of a grid whose last column is 2.
  for (const auto& c : cases) {
    auto faults = content::checkLevel(c.level, rules);
    if (!c.fault) {
      EXPECT_TRUE(faults.empty()) << c.what << ": " << joined(faults);
    } else {
      EXPECT_NE(joined(faults).find(c.fault), std::string::npos)
          << c.what << ": " << joined(faults);
    }
  }
}

TEST(LevelValidator, CatalogueChecksCountsEndsRepeatsAndSpread) {
  // Two groups with three members between them. The shared display name, the unknown theme
  // grp_nope, the picture without .jpg and the picture without a thumbnail are each matched by a
  // fault expected below.
  const std::string map = R"({
    "g0": {"a": "One", "c": "grp_sky", "sets": {"s1": {"d": "sky_1.jpg", "lc": 2},
                                              "s2": {"d": "sky_2", "lc": 2}}},
    "g1": {"a": "One", "c": "grp_nope", "sets": {"s1": {"d": "x.jpg", "lc": 1}}}
  })";
  content_test::TempContent dir({
      {"level_map.json", map},
      {"levels/base_level_group_0_1.json",
       R"({"l1": {"b": "TEN", "c": 3, "d": 3, "e": ["0,0,H,TEN", "2,0,V,NET"]},
           "l2": {"b": "NET", "c": 3, "d": 1, "e": ["0,0,H,TEN"]}})"},
      {"levels/base_level_group_0_2.json",
       R"({"l3": {"b": "CAT", "c": 3, "d": 1, "e": ["0,0,H,CAT"]}})"},
      {"levels/base_level_group_1_1.json",
       R"({"l4": {"b": "ACT", "c": 3, "d": 1, "e": ["0,0,H,ACT"]}})"},
      {"levels/base_level_group_1_2.json", R"({"l5": {}})"},
      {"bg_thumbnail.json", R"({"thumbnails": ["sky_1"]})"},
  });
  content::CatalogueRules rules;
  rules.groups = 3;
  // Level 2 does end the first member, so only the 1 in this list gives a fault.
  rules.memberEnds = {2, 1};
  // The folder has no daily files, and with this on each missing date would be reported.
  rules.dailies = false;
  // TEN and NET are the same letters once sorted, ENT, and stand one level apart, well inside the
  // window of 5.
  rules.wheelRepeatWindow = 5;
  // TEN is an answer in 2 of the 4 levels, a share of 0.5, which is over this limit.
  rules.maxAnswerShare = 0.4;
  auto report = content::checkCatalogue(dir.dir(), {}, rules);
  EXPECT_EQ(report.groups, 2);
  EXPECT_EQ(report.members, 3);
  // The level l5 is not counted, because its file belongs to no member in the map; that file is
  // reported as a fault instead.
  EXPECT_EQ(report.levels, 4);
  // TEN, NET, CAT and ACT; the second TEN adds nothing.
  EXPECT_EQ(report.distinctAnswers, 4);
  std::string all;
  for (const auto& f : report.faults) all += f.text() + "\n";
  // Each text must occur somewhere in the report, in any order. The whole report is printed when
  // one is absent.
  for (const char* expected : {
           "level_map: has 2 groups, expected 3",
           "level_map: group 1: unknown theme key \"grp_nope\"",
           "level_map: group 1: display name \"One\" is empty or not unique",
           "level_map: group 0: member 2 picture \"sky_2\" does not end in .jpg",
           "level_map: group 1: member 1 picture \"x.jpg\" is not in bg_thumbnail",
           "levels/base_level_group_0_2: holds 1 levels but lc is 2",
           "levels/base_level_group_0_1: l2: wheel letters ENT repeat level 1 within 5 levels",
           "level_map: level 1 does not end a member",
           "level_map: answer TEN is in 2 levels",
           "levels/base_level_group_1_2: exists but the catalogue has no such member",
       })
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n--- got:\n" << all;
}

TEST(LevelValidator, MissingDailyFilesAreFaults) {
  content_test::TempContent dir({
      {"level_map.json", "{}"},
      {"LevelDaily/1/daily_group_1.json",
       R"({"d": {"b": "TEN", "c": 3, "d": 1, "e": ["0,0,H,TEN"]}})"},
  });
  content::CatalogueRules rules;
  // Matches the empty map. The daily checks stay at their default, which the faults below show to
  // be on.
  rules.groups = 0;
  auto report = content::checkCatalogue(dir.dir(), {}, rules);
  EXPECT_EQ(report.dailyFiles, 1);
  std::string all;
  for (const auto& f : report.faults) all += f.text() + "\n";
  // The one file present is counted but still faulted, as it holds a single answer.
  EXPECT_NE(all.find("LevelDaily/1/daily_group_1: d: has fewer than 5 answers"), std::string::npos);
  // February is expected to have 29 files and no 30th, so the daily set covers a leap year.
  EXPECT_NE(all.find("LevelDaily/2/daily_group_29: missing resource"), std::string::npos);
  EXPECT_EQ(all.find("LevelDaily/2/daily_group_30"), std::string::npos);
}
