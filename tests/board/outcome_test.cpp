// A level's outcome in the store: committed in whole steps the moment the level is solved, kept
// by a quit during the end sequence, completed when restored solved, and read back within
// range from a store that was edited by hand.
#include <climits>

#include "board_fixture.h"
#include "engine/engine_context.h"

namespace {

using Outcome = BoardTest;

// The keys of a level's progress as one committed state.
struct Committed {
  std::string map;
  int group, member, level, show, maxLevel, maxGroup, maxMember, brilliance;
};

Committed committed() {
  auto& p = engine::current().prefs;
  return {p.getString("MapPlaying"), p.getInt("Group", 0),     p.getInt("IdGroup", 1),
          p.getInt("Level", 0),      p.getInt("LevelShow", 1), p.getInt("MaxLevel", 1),
          p.getInt("MaxGroup", 0),   p.getInt("MaxMember", 1), p.getInt("Brilliance", 0)};
}

void setPointer(int group, int member, int level, int show) {
  auto& p = engine::current().prefs;
  p.step([&] {
    p.setInt("Group", group);
    p.setInt("IdGroup", member);
    p.setInt("Level", level);
    p.setInt("LevelShow", show);
    p.setInt("MaxLevel", show);
    p.setInt("MaxGroup", group);
    p.setInt("MaxMember", member);
  });
}

// Every commit from the last answer on leaves either the level in play with its found words,
// or the whole move past it: a kill between any two of them can never leave a level that shows
// every answer and never completes, nor a pointer whose parts disagree.
TEST_F(Outcome, EveryCommitOfALevelsEndIsAWholeState) {
  const struct {
    const char* name;
    int group, member, level, show;
    std::vector<std::string> words;
    Committed after;  // MapPlaying and the pointer once the level is solved
  } cases[] = {
      {"inside a member", 0, 1, 1, 2, {"EAT", "TEA", "SEAT"}, {"", 0, 1, 2, 3, 3, 0, 1, 0}},
      {"member end", 0, 1, 2, 3, {"SUN"}, {"", 0, 2, 0, 4, 4, 0, 2, 0}},
      {"group end", 0, 2, 1, 5, {"SUN"}, {"", 1, 1, 0, 6, 6, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setPointer(c.group, c.member, c.level, c.show);
    board->LoadNewLevel();
    h->runFor(0.35);
    board->ShowStartGame();
    ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
    for (size_t i = 0; i + 1 < c.words.size(); ++i) traceAndSettle(c.words[i]);

    std::vector<Committed> states;
    prefs().setCommitObserver([&](engine::PrefsStore::CommitPoint point) {
      if (point == engine::PrefsStore::CommitPoint::After) states.push_back(committed());
    });
    traceAndSettle(c.words.back());
    h->runFor(2.0);  // the end sequence and the hand-over
    prefs().setCommitObserver(nullptr);
    EXPECT_EQ(host->count("LevelCompleted"), 1);
    host->calls.clear();

    ASSERT_FALSE(states.empty());
    for (const Committed& s : states) {
      const bool inPlay =
          s.show == c.show && s.level == c.level && s.member == c.member && s.group == c.group;
      const bool movedOn = s.map == c.after.map && s.group == c.after.group &&
                           s.member == c.after.member && s.level == c.after.level &&
                           s.show == c.after.show && s.maxLevel == c.after.maxLevel &&
                           s.maxGroup == c.after.maxGroup && s.maxMember == c.after.maxMember;
      EXPECT_TRUE(inPlay || movedOn)
          << "MapPlaying \"" << s.map << "\" pointer " << s.group << "/" << s.member << "/"
          << s.level << " shown " << s.show << " max " << s.maxLevel;
      // The last answer is never on disk without the move past the level.
      EXPECT_FALSE(inPlay && s.map.find(c.words.back() + ",") != std::string::npos);
    }
    EXPECT_EQ(states.back().show, c.after.show);
  }
}

// A found answer is one commit: the word, its brilliance and its count in the level's figures
// land together, so the figures never lag behind the grid after a kill.
TEST_F(Outcome, AFoundAnswerIsOneCommitWithItsCount) {
  setPointer(0, 1, 1, 2);
  board->LoadNewLevel();
  h->runFor(0.35);
  board->ShowStartGame();
  ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
  std::vector<std::pair<std::string, int>> states;
  prefs().setCommitObserver([&](engine::PrefsStore::CommitPoint point) {
    if (point == engine::PrefsStore::CommitPoint::After)
      states.push_back({prefs().getString("MapPlaying"), prefs().getInt("level_word", 0)});
  });
  const int counted = prefs().getInt("level_word", 0);
  traceAndSettle("EAT");
  prefs().setCommitObserver(nullptr);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_NE(states[0].first.find("EAT,"), std::string::npos);
  EXPECT_EQ(states[0].second, counted + 1);
}

// A quit shortly after the last answer, before "WELL DONE!" has run: the store already holds
// the move past the level, its brilliance and its bonus word's coin; the next start opens the
// next level and the solved one is never replayed for a second pay-out.
TEST_F(Outcome, AQuitDuringTheEndSequenceKeepsTheSolvedLevelAndItsPayOnce) {
  setPointer(0, 1, 1, 9);
  prefs().setInt("Brilliance", 10);
  prefs().setInt("Coin", 5);
  prefs().setInt("TutBonusWord", 1);
  board->LoadNewLevel();
  h->runFor(0.35);
  board->ShowStartGame();
  ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
  traceAndSettle("EAT");
  traceAndSettle("SAT");  // a bonus word
  traceAndSettle("TEA");
  const int coinsBefore = prefs().getInt("Coin", 0);  // the coin word pays as it lands
  trace("SEAT");
  h->runFor(0.6);  // the letters have landed; the end sequence has not run yet
  EXPECT_EQ(host->count("LevelCompleted"), 0);

  const std::filesystem::path dir = prefs().file().parent_path();
  prefs().close();  // the process ends here: only what was committed survives
  ASSERT_TRUE(prefs().open(dir));
  const Committed s = committed();
  EXPECT_EQ(s.map, "");
  EXPECT_EQ(s.level, 2);
  EXPECT_EQ(s.show, 10);
  EXPECT_EQ(s.maxLevel, 10);
  EXPECT_EQ(s.brilliance, 13);
  EXPECT_GE(prefs().getInt("Coin", 0), coinsBefore + 1);

  board->LoadNewLevel();
  EXPECT_EQ(board->lv, 2);
  EXPECT_EQ(board->levelShow, 10);
}

// The gift box of a member's last level is paid with the level's outcome on a first pass, in
// the step of the last answer (the complete screen's Collect only shows it arrive); a level
// inside a member pays none.
TEST_F(Outcome, AMembersLastLevelPaysItsGiftBoxInTheStepOfItsLastAnswer) {
  const struct {
    const char* name;
    int level, show;
    std::vector<std::string> words;
    const char* key;
    int gain;
  } cases[] = {
      {"coins", 2, 3, {"SUN"}, "Coin", 25},
      {"bull's-eyes at 20", 2, 20, {"SUN"}, "HintChs", 2},
      {"a rocket at 48", 2, 48, {"SUN"}, "Rocket", 1},
      {"inside a member", 1, 2, {"EAT", "TEA", "SEAT"}, "Coin", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setPointer(0, 1, c.level, c.show);
    for (const char* key : {"Coin", "HintChs", "Rocket"}) prefs().setInt(key, 0);
    board->LoadNewLevel();
    h->runFor(0.35);
    board->ShowStartGame();
    ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
    for (size_t i = 0; i + 1 < c.words.size(); ++i) traceAndSettle(c.words[i]);
    int coinSquares = 0;  // the last answer's own coins come in the same step
    for (const Cell* cell : board->lstCellAll) coinSquares += cell->hasCoin() ? 1 : 0;
    const int before = prefs().getInt(c.key, 0);
    trace(c.words.back());
    const int squares = std::string(c.key) == "Coin" ? coinSquares : 0;
    EXPECT_EQ(prefs().getInt(c.key, 0), before + c.gain + squares);
    h->runFor(2.0);  // the end sequence pays nothing more
    EXPECT_EQ(prefs().getInt(c.key, 0), before + c.gain + squares);
    host->calls.clear();
  }
}

// A store left with every answer of the level in play found (by an older version, or edited by
// hand) completes that level when it is opened, instead of showing a solved grid for ever.
TEST_F(Outcome, ALevelRestoredWithEveryAnswerFoundCompletesItself) {
  setPointer(0, 1, 1, 2);
  prefs().step([] {
    prefs().setInt("GroupPlaying", 0);
    prefs().setInt("MemberPlaying", 1);
    prefs().setInt("LevelPlaying", 1);
    prefs().setString("MapPlaying", "EAT,TEA,SEAT,");
  });
  board->LoadNewLevel();
  h->runFor(0.35);
  // Stored as complete as soon as the found words are read back, shown once the grid is up.
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 3);
  EXPECT_EQ(prefs().getString("MapPlaying"), "");
  board->ShowStartGame();
  ASSERT_TRUE(h->runUntil([this] { return host->count("LevelCompleted") == 1; }, 6.0));
  EXPECT_FALSE(board->isPlaying);
  EXPECT_EQ(prefs().getInt("Level", 0), 2);
  EXPECT_EQ(prefs().getInt("MaxLevel", 1), 3);
}

// Hand-edited pointers: each key comes back as the nearest value the catalogue and "MaxLevel"
// allow, the level opens and can be finished.
TEST_F(Outcome, AStoredPointerOutOfRangeOrOfTheWrongKindReadsAsTheNearestValidOne) {
  const struct {
    const char* name;
    const char* key;
    int value;  // INT_MIN: stored as text
    MapManager::StoredPointer want;
  } cases[] = {
      {"member 0", "IdGroup", 0, {0, 1, 1, 2}},
      {"member -7", "IdGroup", -7, {0, 1, 1, 2}},
      {"member as text", "IdGroup", INT_MIN, {0, 1, 1, 2}},
      {"member past the group", "IdGroup", 9, {0, 2, 1, 2}},
      {"group past the catalogue", "Group", 40, {1, 1, 0, 2}},
      {"level -3", "Level", -3, {0, 1, 0, 2}},
      {"shown ahead of the furthest", "LevelShow", 900, {0, 1, 1, 3}},
      {"shown 0", "LevelShow", 0, {0, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setPointer(0, 1, 1, 2);
    prefs().setInt("MaxLevel", 3);
    if (c.value == INT_MIN)
      prefs().setString(c.key, "seven");
    else
      prefs().setInt(c.key, c.value);
    const MapManager::StoredPointer p = MapManager::ReadStoredPointer();
    EXPECT_EQ(p.group, c.want.group);
    EXPECT_EQ(p.member, c.want.member);
    EXPECT_EQ(p.level, c.want.level);
    EXPECT_EQ(p.shown, c.want.shown);
  }
  // Mended values are logged once per key, not per read.
  logs_.clear();
  const std::filesystem::path dir = prefs().file().parent_path();
  prefs().close();
  ASSERT_TRUE(prefs().open(dir));
  prefs().setInt("IdGroup", -7);
  for (int i = 0; i < 3; ++i) MapManager::ReadStoredPointer();
  EXPECT_EQ(
      std::count_if(logs_.begin(), logs_.end(),
                    [](const std::string& l) { return l.find("'IdGroup'") != std::string::npos; }),
      1);

  // Played from such a pointer, the level ends and the pointer moves on within the catalogue.
  board->LoadNewLevel();
  EXPECT_EQ(board->idgroup, 1);
  h->runFor(0.35);
  board->ShowStartGame();
  ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
  for (const std::string w : {"EAT", "TEA", "SEAT"}) traceAndSettle(w);
  h->runFor(2.0);
  EXPECT_EQ(host->count("LevelCompleted"), 1);
  EXPECT_EQ(prefs().getInt("IdGroup", 1), 1);
  EXPECT_EQ(prefs().getInt("Level", 0), 2);
}

// An answer whose other letters were shown by boosters is found with the crossing word that
// brings its last letter, in that word's step: the level is decided then, not left waiting for
// a word nobody can trace any more.
TEST_F(Outcome, AnAnswerCompletedByACrossingWordIsFoundWithIt) {
  open(0, 1, 1, 9);
  board->CellAt(1, 1)->SetCellPlaying("A");  // EAT's A and T, as a booster shows them
  board->CellAt(1, 2)->SetCellPlaying("T");
  board->SaveCellPlaying();
  traceAndSettle("TEA");
  trace("SEAT");  // brings EAT's E
  h->runFor(0.6);
  EXPECT_TRUE(word("EAT")->isCheck);
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 10);  // decided with SEAT's step
  h->runFor(2.5);
  EXPECT_EQ(host->count("LevelCompleted"), 1);
}

// Balances at the integer limit stay there: a found word's brilliance and a coin word's coin.
TEST_F(Outcome, BrillianceAndCoinsStopAtTheIntegerLimitInsteadOfWrapping) {
  open(0, 1, 1, 9);
  prefs().setInt("Brilliance", INT32_MAX);
  prefs().setInt("Coin", INT32_MAX);
  traceAndSettle("SEAT");  // the coin word: a coin per square as its letters land
  EXPECT_EQ(prefs().getInt("Brilliance", 0), INT32_MAX);
  EXPECT_EQ(prefs().getInt("Coin", 0), INT32_MAX);
}

}  // namespace
