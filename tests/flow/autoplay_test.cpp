// The player bot on the fixture catalogue: it finishes levels only through traced words, and
// it tries the wrong word, the repeated answer and (from level 9) the bonus word on the way.
#include <algorithm>

#include "flow_fixture.h"
#include "game/game_context.h"

namespace {

TEST_F(FlowTest, AutoplayPlaysLevelsThroughTheInputPathFromAFreshStart) {
  Autoplay::Options bot;
  bot.levels = 4;
  bot.quitWhenDone = false;
  boot(bot);
  ASSERT_TRUE(h->runUntil([this] { return game.autoplay->finished(); }, 200));
  EXPECT_EQ(game.autoplay->exitCode(), 0) << game.autoplay->resultLine();
  EXPECT_EQ(game.autoplay->levelsCompleted(), 4);
  EXPECT_TRUE(game.autoplay->resultLine().starts_with("autoplay: 4 levels, LevelShow 5, "))
      << game.autoplay->resultLine();
  EXPECT_NE(game.autoplay->resultLine().find(" s game time"), std::string::npos);
  // The first level's tutorial words were taken in their order, and the pointer moved on
  // across the member boundary.
  EXPECT_EQ(prefs().getInt("Tut1", 0), 2);
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 5);
  EXPECT_EQ(prefs().getInt("MaxLevel", 1), 5);
  EXPECT_EQ(prefs().getInt("IdGroup", 1), 2);
  EXPECT_EQ(prefs().getInt("Level", 0), 1);
  EXPECT_GE(played(SoundEffect::WrongWord), 4);  // a wrong word per level
  // An answer traced again where a level has two or more (on the first level the tutorial
  // gate turns the repeat into a rejection instead).
  EXPECT_GE(played(SoundEffect::AlreadyFound), 1);
  // An end sequence per level; a completion check still pending from an earlier word may
  // restart one, which replays its sound.
  EXPECT_GE(played(SoundEffect::LevelComplete), 4);
  EXPECT_EQ(played(SoundEffect::BonusWordFound), 0);  // no bonus words below level 9
}

TEST_F(FlowTest, FromLevelNineTheBotAlsoTracesABonusWord) {
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 1, 9);  // SEAT / EAT / TEA shown as level 9
  Autoplay::Options bot;
  bot.levels = 1;
  bot.quitWhenDone = false;
  boot(bot);
  ASSERT_TRUE(h->runUntil([this] { return game.autoplay->finished(); }, 60));
  EXPECT_EQ(game.autoplay->exitCode(), 0);
  EXPECT_EQ(played(SoundEffect::BonusWordFound), 1);
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 10);
}

TEST_F(FlowTest, ALevelTheBotCannotFinishEndsWithExitCodeOne) {
  // The first-level gate accepts only "NEW" while "Tut1" is 0; the SUN level has no such word.
  prefs().setInt("Tut1", 0);
  pointAt(0, 1, 2, 3);
  Autoplay::Options bot;
  bot.levels = 1;
  bot.levelTimeout = 10;
  bot.quitWhenDone = false;
  boot(bot);
  ASSERT_TRUE(h->runUntil([this] { return game.autoplay->finished(); }, 30));
  EXPECT_EQ(game.autoplay->exitCode(), 1);
  EXPECT_EQ(
      game.autoplay->resultLine(),
      "autoplay: level 3 could not be completed within 10 s of game time (0 of 1 answers found)");
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 3);
}

TEST_F(FlowTest, WordsTheBotWouldTrace) {
  const std::vector<std::string> seat{"SEAT", "EAT", "TEA"};
  const std::string wrong = Autoplay::FindWrongWord("SEAT", seat);
  EXPECT_EQ(wrong.size(), 3u);
  EXPECT_FALSE(GameContext::current().dictionary->CheckWord(wrong, 2));

  const std::string bonus = Autoplay::FindBonusWord("SEAT", seat, {}, 3);
  EXPECT_TRUE(GameContext::current().dictionary->CheckWord(bonus, 2)) << bonus;
  EXPECT_GE(bonus.size(), 3u);
  EXPECT_EQ(std::count(seat.begin(), seat.end(), bonus), 0);
  const std::string another = Autoplay::FindBonusWord("SEAT", seat, {bonus}, 3);
  EXPECT_NE(another, bonus);
  EXPECT_FALSE(another.empty());

  // "SUN" makes only its answer and the two-letter "US", below the level's minimum.
  EXPECT_EQ(Autoplay::FindBonusWord("SUN", {"SUN"}, {}, 3), "");
  EXPECT_EQ(Autoplay::FindBonusWord("SUN", {"SUN"}, {}, 2), "US");
  // A letter used twice only when the wheel has it twice.
  EXPECT_EQ(Autoplay::FindWrongWord("A", {}), "");
}

}  // namespace
