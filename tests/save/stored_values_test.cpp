// Stored numbers are checked once when the game reads its store: out of range they take the
// nearest valid value, written back with one log line each, and the pointer keys agree.
#include "game/stored_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_map_manager.h"
#include "engine/log.h"
#include "engine/prefs_store.h"

namespace {

// Two groups: members of 20 and 28 levels, then two of 10.
void fillCatalogue(LevelMapManager& catalogue) {
  // Only the sizes matter, so the levels stay blank. The first group has 48 levels in all and the
  // second 20, which gives the offsets used in the pointer test.
  for (const std::vector<size_t>& sizes : {std::vector<size_t>{20, 28}, {10, 10}}) {
    Group group;
    for (size_t size : sizes) group.lstMember.push_back(Member{std::vector<Level>(size)});
    catalogue.lstLevelAll.lstGroup.push_back(std::move(group));
  }
}

// Collects log lines while a test runs, so each mended value can be matched with its line.
class StoredValues : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
    fillCatalogue(catalogue);
  }
  // The sink set above captures this fixture and must be gone before the fixture is.
  void TearDown() override { engine::log::setSink(previousSink_); }

  engine::PrefsStore store;  // in memory
  LevelMapManager catalogue;
  std::vector<std::string> lines;

 private:
  engine::log::Sink previousSink_;
};

// Each row has a key, the stored value and the value read after mending. Limits differ by key:
// DailyPuzzlePassed goes down to -1, so -7 becomes -1, while Coin stops at 0. A date has no
// nearest valid value and becomes 0 instead.
TEST_F(StoredValues, ANumberOutOfItsRangeTakesTheNearestValidValueWithOneLine) {
  struct Case {
    const char* key;
    int32_t stored, read;
  } cases[] = {
      {"Coin", -5, 0},
      {"HintChs", INT32_MIN, 0},
      {"HintRnd", -1, 0},
      {"Rocket", 7, 7},
      {"Brilliance", -100, 0},
      {"Music", 2, 1},
      {"Tut1", 3, 2},
      {"DailyPuzzlePassed", -7, -1},
      {"DayDailyPuzzle", 40, 31},
      {"MonthDailyPuzzle", 13, 12},
      {"ItemDaily2", -3, 0},
      {"FreeGift", -1, 0},
      {"_date", 13322026, 0},  // no 13th month
      {"_date", 12172026, 12172026},
  };
  for (const auto& c : cases) {
    // Closing the in-memory store drops its keys, so each row starts empty.
    store.close();
    lines.clear();
    store.setInt(c.key, c.stored);
    const int expectedLines = c.stored == c.read ? 0 : 1;
    EXPECT_EQ(mendStoredValues(store, nullptr), expectedLines) << c.key << " " << c.stored;
    // The fallback 12345 is no expected value, so a key that was dropped instead of mended would
    // fail here.
    EXPECT_EQ(store.getInt(c.key, 12345), c.read) << c.key << " " << c.stored;
    EXPECT_EQ(static_cast<int>(lines.size()), expectedLines) << c.key << " " << c.stored;
  }
  // The mended value is what later steps start from: a balance of -5 plus 2 is 2.
  store.close();
  store.setInt("Coin", -5);
  mendStoredValues(store, nullptr);
  EXPECT_EQ(store.addInt("Coin", 2), 2);
  // Text under a number's key becomes its default; keys never written stay unwritten.
  store.close();
  store.setString("Coin", "lots");
  mendStoredValues(store, nullptr);
  // Reading 0 and not the fallback 99 shows that the default was really stored.
  EXPECT_EQ(store.getInt("Coin", 99), 0);
  EXPECT_FALSE(store.hasKey("HintRnd"));
}

// The match is exact: "standby" in small letters, one-digit parts and a trailing space are all
// mended to an empty string, with "?" as the fallback to show that the key still exists.
TEST_F(StoredValues, AGiftTimerThatIsNoneOfItsFormsReadsAsNeverClaimed) {
  for (const char* kept : {"", "Standby", "00:00:00", "23:59:59"}) {
    store.close();
    store.setString("_timer", kept);
    EXPECT_EQ(mendStoredValues(store, nullptr), 0) << kept;
    EXPECT_EQ(store.getString("_timer", "?"), kept);
  }
  for (const char* mended : {"24:00:00", "12:60:00", "1:2:3", "standby", "12:00:00 "}) {
    store.close();
    store.setString("_timer", mended);
    EXPECT_EQ(mendStoredValues(store, nullptr), 1) << mended;
    EXPECT_EQ(store.getString("_timer", "?"), "") << mended;
  }
}

// Group and Level count from 0, IdGroup and LevelShow from 1. The first three are clamped to the
// catalogue, and LevelShow is then worked out from them: group 1, member 2, level 3 is 48 + 10 + 3
// + 1 = 62. MaxLevel is raised to at least LevelShow, so 3 becomes 26 beside a shown 26, but a
// larger value such as 99999999 is kept.
TEST_F(StoredValues, ThePointerKeysAgreeWithEachOtherAndTheCatalogue) {
  // The first five numbers are stored, the last five are what must be read back.
  struct Case {
    const char* what;
    int32_t group, member, level, shown, maxLevel;
    int32_t readGroup, readMember, readLevel, readShown, readMax;
  } cases[] = {
      {"in step", 1, 2, 3, 62, 70, 1, 2, 3, 62, 70},
      {"a shown number far ahead", 1, 2, 3, 99999999, 99999999, 1, 2, 3, 62, 99999999},
      {"a shown number behind", 0, 2, 0, 1, 30, 0, 2, 0, 21, 30},
      {"the furthest below the shown", 0, 2, 5, 26, 3, 0, 2, 5, 26, 26},
      {"a group past the catalogue", 9, 1, 0, 1, 1, 1, 1, 0, 49, 49},
      {"a member and level past theirs", 0, 7, 99, 5, 5, 0, 2, 27, 48, 48},
      {"negative everywhere", -1, -1, -1, -1, -1, 0, 1, 0, 1, 1},
  };
  for (const auto& c : cases) {
    store.close();
    store.setInt("Group", c.group);
    store.setInt("IdGroup", c.member);
    store.setInt("Level", c.level);
    store.setInt("LevelShow", c.shown);
    store.setInt("MaxLevel", c.maxLevel);
    mendStoredValues(store, &catalogue);
    EXPECT_EQ(store.getInt("Group"), c.readGroup) << c.what;
    EXPECT_EQ(store.getInt("IdGroup"), c.readMember) << c.what;
    EXPECT_EQ(store.getInt("Level"), c.readLevel) << c.what;
    EXPECT_EQ(store.getInt("LevelShow"), c.readShown) << c.what;
    EXPECT_EQ(store.getInt("MaxLevel"), c.readMax) << c.what;
  }
  // The unlock marks stay inside the catalogue, and the two member marks agree.
  store.close();
  // MaxGroup 5 drops to 1, the last group's index, and MaxMember 9 to 2, that group's member
  // count. MaxMemberAll is raised from 1 to match.
  store.setInt("MaxGroup", 5);
  store.setInt("MaxMember", 9);
  store.setInt("MaxMemberAll", 1);
  mendStoredValues(store, &catalogue);
  EXPECT_EQ(store.getInt("MaxGroup"), 1);
  EXPECT_EQ(store.getInt("MaxMember"), 2);
  EXPECT_EQ(store.getInt("MaxMemberAll"), 2);
}

}  // namespace
