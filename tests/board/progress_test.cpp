// Completion and the pointer advance, the restore of a level left half solved, and stored
// state that does not fit the catalogue.
#include "board_fixture.h"
#include "engine/engine_context.h"

namespace {

using Progress = BoardTest;

// A stored position plus its maxima. The case tables fill it by position, so the field order must
// not change. Groups and levels count from 0, members and shown numbers from 1.
struct Pointer {
  int group, member, level, show, maxLevel, maxGroup, maxMember;
};

Pointer stored() {
  auto& p = engine::current().prefs;
  return {p.getInt("Group", 0),     p.getInt("IdGroup", 1),  p.getInt("Level", 0),
          p.getInt("LevelShow", 1), p.getInt("MaxLevel", 1), p.getInt("MaxGroup", 0),
          p.getInt("MaxMember", 1)};
}

void setStored(const Pointer& s) {
  auto& p = engine::current().prefs;
  p.setInt("Group", s.group);
  p.setInt("IdGroup", s.member);
  p.setInt("Level", s.level);
  p.setInt("LevelShow", s.show);
  p.setInt("MaxLevel", s.maxLevel);
  p.setInt("MaxGroup", s.maxGroup);
  p.setInt("MaxMember", s.maxMember);
  // This second copy of the member maximum has no field of its own. It starts equal to MaxMember
  // because the test expects the two to be equal after the advance.
  p.setInt("MaxMemberAll", s.maxMember);
}

TEST_F(Progress, AdvanceThroughMemberAndGroupEndsAndStayAtTheCatalogueEnd) {
  const struct {
    const char* name;
    // The maxima move when the level played is the furthest one. In "member end" show 3 equals
    // maxLevel 3, so the maxima become 4, 0, 2. In "replay member end" show 3 is below 40, so the
    // pointer moves on while 40, 1, 1 stay.
    Pointer before;  // the level played is the stored pointer
    Pointer after;
  } cases[] = {
      {"member end", {0, 1, 2, 3, 3, 0, 1}, {0, 2, 0, 4, 4, 0, 2}},           // next member exists
      {"group end", {0, 2, 1, 5, 5, 0, 2}, {1, 1, 0, 6, 6, 1, 1}},            // no member 3 file
      {"catalogue end", {1, 1, 0, 6, 6, 1, 1}, {1, 1, 0, 6, 6, 1, 1}},        // stays on the last
      {"replay member end", {0, 1, 2, 3, 40, 1, 1}, {0, 2, 0, 4, 40, 1, 1}},  // maxima untouched
      {"replay group end", {0, 2, 1, 5, 40, 1, 1}, {1, 1, 0, 6, 40, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before LoadNewLevel, which takes the level to open from these keys.
    setStored(c.before);
    board->LoadNewLevel();
    h->runFor(0.35);
    board->ShowStartGame();
    ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
    // True for the replays (40 against 3) and false at the frontier (3 against 3).
    EXPECT_EQ(board->isLvPassed, c.before.maxLevel != c.before.show);
    // One word has to end the level, so each case needs a level whose first answer shows every
    // cell.
    traceAndSettle(board->play().answers()[0].word);
    ASSERT_FALSE(board->isPlaying);
    h->runFor(1.5);  // the end sequence advances after 1.4 s
    EXPECT_EQ(host->count("LevelCompleted"), 1);
    // The cases share one host, so without this the next one would count two LevelCompleted calls.
    host->calls.clear();
    Pointer s = stored();
    EXPECT_EQ(s.group, c.after.group);
    EXPECT_EQ(s.member, c.after.member);
    EXPECT_EQ(s.level, c.after.level);
    EXPECT_EQ(s.show, c.after.show);
    EXPECT_EQ(s.maxLevel, c.after.maxLevel);
    EXPECT_EQ(s.maxGroup, c.after.maxGroup);
    EXPECT_EQ(s.maxMember, c.after.maxMember);
    EXPECT_EQ(prefs().getInt("MaxMemberAll", 1), s.maxMember);
    // The done fields keep the level just finished while the store already names the next: after
    // "member end" levelDone is 2 and the stored level 0.
    EXPECT_EQ(board->groupDone, c.before.group);
    EXPECT_EQ(board->memberDone, c.before.member);
    EXPECT_EQ(board->levelDone, c.before.level);
  }
}

TEST_F(Progress, LevelInsideAMemberMovesOnlyTheLevel) {
  setStored({0, 1, 0, 1, 1, 0, 1});
  prefs().setInt("Tut1", 0);
  board->LoadNewLevel();
  h->runFor(0.35);
  board->ShowStartGame();
  ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
  // With Tut1 at 0 the first level takes NEW before WE; the other order would leave WE unsolved.
  traceAndSettle("NEW");
  traceAndSettle("WE");
  h->runFor(1.5);
  Pointer s = stored();
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.member, 1);
  EXPECT_EQ(s.group, 0);
  EXPECT_EQ(s.show, 2);
  EXPECT_EQ(s.maxLevel, 2);
  EXPECT_EQ(prefs().getString("MapPlaying"), "");
}

TEST_F(Progress, RestoresFoundWordsAndShownLettersOfTheSameLevelOnly) {
  open(0, 1, 1, 9);
  traceAndSettle("EAT");
  // A booster would have shown the S and written the cells.
  board->CellAt(0, 0)->SetCellPlaying("S");
  board->SaveCellPlaying();
  // Entries run row by row, index = y * 4 + x on this 4x3 board: A at (1, 1) is entry 5, T at (1,
  // 2) entry 9. A dash stands for a hidden letter as well as for an empty square.
  EXPECT_EQ(prefs().getString("CellPlaying"), "S,E,-,-,-,A,-,-,-,T,-,-,");

  open(0, 1, 1, 9);  // the same level again
  EXPECT_TRUE(word("EAT")->isCheck);
  EXPECT_FALSE(word("SEAT")->isCheck);
  EXPECT_TRUE(board->CellAt(0, 0)->isCheck());
  EXPECT_EQ(board->CellAt(0, 0)->txtChar->color, engine::Color::black());  // shown, level 9
  EXPECT_TRUE(board->CellAt(1, 2)->isCheck());                             // found word's cell
  EXPECT_FALSE(board->CellAt(3, 1)->isCheck());                            // TEA still hidden

  open(0, 1, 2, 10);  // another level: a fresh start
  EXPECT_EQ(prefs().getString("MapPlaying"), "");
  EXPECT_EQ(prefs().getInt("LevelPlaying", 0), 2);
  // The store now names level 2, so level 1 no longer matches it and opens with nothing restored.
  open(0, 1, 1, 9);
  EXPECT_FALSE(word("EAT")->isCheck);
  EXPECT_FALSE(board->CellAt(0, 0)->isCheck());
}

TEST_F(Progress, ACellStringThatDoesNotFitIsAppliedOnlyAsFarAsItFits) {
  const struct {
    const char* name;
    std::string cells;
    // Whether (0, 0), entry 0, and (3, 0), entry 3, end up shown. "S," stops before entry 3; a Q
    // does not match the S and leaves it hidden.
    bool sShown, tShown;
  } cases[] = {
      {"too short", "S,", true, false},
      {"too long", "S,E,A,T,-,A,-,-,-,T,-,-,X,Y,Z,-,-,", true, true},
      {"wrong letters and letters on empty cells", "Q,E,A,T,Z,A,-,-,-,T,-,-,", false, true},
      {"garbage", ",,,,,-,-,,,,,,,,,,,,,,,,,,,,,,,", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These three keys must name the level opened below, or it would start fresh and ignore the
    // cell string.
    prefs().setInt("GroupPlaying", 0);
    prefs().setInt("MemberPlaying", 1);
    prefs().setInt("LevelPlaying", 1);
    prefs().setString("MapPlaying", "");
    prefs().setString("CellPlaying", c.cells);
    open(0, 1, 1, 9);
    EXPECT_EQ(board->CellAt(0, 0)->isCheck(), c.sShown);
    EXPECT_EQ(board->CellAt(3, 0)->isCheck(), c.tShown);
    EXPECT_FALSE(board->CellAt(0, 1)->isCheck());  // never an answer cell
    EXPECT_EQ(board->CellAt(0, 1)->txtChar->text(), "");
  }
}

TEST_F(Progress, StoredWordsThatMatchNoAnswerAreSkipped) {
  prefs().setInt("GroupPlaying", 0);
  prefs().setInt("MemberPlaying", 1);
  prefs().setInt("LevelPlaying", 1);
  // An unknown word and an empty entry precede TEA, so reading must carry on past both.
  prefs().setString("MapPlaying", "QUUX,,TEA,");
  open(0, 1, 1, 9);
  EXPECT_TRUE(word("TEA")->isCheck);
  EXPECT_FALSE(word("EAT")->isCheck);
}

TEST_F(Progress, APointerOutsideTheCatalogueOpensTheNearestLevel) {
  const struct {
    int group, member, level;
    // Each part is clamped to its own range: level 7 becomes 2, member 9 becomes 2, and member 0
    // becomes 1.
    int wantGroup, wantMember, wantLevel;
  } cases[] = {
      {0, 1, 7, 0, 1, 2},  // level past the member's end
      {0, 9, 0, 0, 2, 0},  // member past the group's end
      {5, 1, 0, 1, 1, 0},  // group past the catalogue
      {-3, 0, -1, 0, 1, 0},
  };
  for (const auto& c : cases) {
    logs_.clear();
    board->LoadMap(c.group, c.member, c.level, 4);
    EXPECT_TRUE(board->isPlaying);
    EXPECT_EQ(board->groupLv, c.wantGroup);
    EXPECT_EQ(board->idgroup, c.wantMember);
    EXPECT_EQ(board->lv, c.wantLevel);
    // One notice per load, even for the last case, where all three parts are out of range.
    EXPECT_EQ(std::count_if(logs_.begin(), logs_.end(),
                            [](const std::string& l) {
                              return l.find("not in the catalogue") != std::string::npos;
                            }),
              1);
    h->runFor(0.4);
  }
}

TEST_F(Progress, CompletionCheckReleasesTheBoosterLockWhileCellsAreHidden) {
  open(0, 1, 1, 9);
  // Set by hand with no booster running, so the check alone has to clear all three.
  board->isHint = board->isBull = board->isRocket = true;
  board->CheckCompleteLevel();
  EXPECT_FALSE(board->isHint || board->isBull || board->isRocket);
  EXPECT_TRUE(board->isPlaying);
}

}  // namespace
