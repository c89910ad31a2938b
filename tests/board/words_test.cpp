// Judging traced words: the six outcomes, what they store, the completion check a second
// later, and the first-level gate.
#include "board_fixture.h"
#include "engine/image.h"
#include "engine/tween.h"

namespace {

using Words = BoardTest;

TEST_F(Words, ANewAnswerFliesIntoItsCellsAndIsStored) {
  open(0, 1, 1, 9);
  int brillianceBefore = prefs().getInt("Brilliance", 0);
  trace("EAT");
  EXPECT_TRUE(board->isCheckWord);
  EXPECT_TRUE(board->isWordTrue);
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  EXPECT_TRUE(word("EAT")->isCheck);
  EXPECT_EQ(prefs().getString("MapPlaying"), "EAT,");
  ASSERT_TRUE(h->runUntil([this] { return !board->isWordTrue; }, 1.0));  // the last letter landed
  for (Cell* c : board->CellsOf(*word("EAT"))) {
    EXPECT_TRUE(c->isCheck());
    EXPECT_EQ(c->txtChar->color, engine::Color::white());
  }
  EXPECT_EQ(board->play().answersFound(), 1);
  EXPECT_EQ(board->play().brilliance(), 1);
  EXPECT_EQ(prefs().getInt("Brilliance", 0), brillianceBefore + 1);
  EXPECT_EQ(board->trnsCharFly2->childCount(), 0u);  // flying letters are gone
  EXPECT_TRUE(logged("num 2"));
  h->runFor(1.0);
  EXPECT_TRUE(board->isPlaying);  // the completion check found hidden cells
  EXPECT_EQ(traced(), "");
}

TEST_F(Words, TheLastAnswerCompletesTheLevelOneSecondLater) {
  open(0, 1, 1, 9);
  traceAndSettle("EAT");
  traceAndSettle("TEA");
  EXPECT_TRUE(board->isPlaying);
  trace("SEAT");
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  EXPECT_EQ(prefs().getString("MapPlaying"), "");  // emptied by the last answer
  EXPECT_EQ(prefs().getString("CellPlaying"), "");
  EXPECT_TRUE(board->isPlaying);
  h->runFor(0.95);
  EXPECT_TRUE(board->isPlaying);
  h->runFor(0.1);
  EXPECT_FALSE(board->isPlaying);  // the check 1 s after the word found every cell shown
  EXPECT_TRUE(board->isCheckWord);
  EXPECT_EQ(board->play().brilliance(), 3);
}

TEST_F(Words, AnAnswerFoundBeforeShakesItsCellsAndStoresNothing) {
  open(0, 1, 1, 9);
  traceAndSettle("EAT");
  engine::Vec3 rest = board->CellAt(1, 1)->view()->localPosition();
  trace("EAT");
  EXPECT_TRUE(board->isWordTrue);
  h->runFrames(4);
  EXPECT_NE(board->CellAt(1, 1)->view()->localPosition(), rest);  // a V word shakes in y
  EXPECT_FLOAT_EQ(board->CellAt(1, 1)->view()->localPosition().x, rest.x);
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  EXPECT_FALSE(board->isWordTrue);
  EXPECT_EQ(board->CellAt(1, 1)->view()->localPosition(), rest);
  EXPECT_EQ(prefs().getString("MapPlaying"), "EAT,");
}

TEST_F(Words, BonusWordsCountFromLevelNineOnly) {
  open(0, 1, 1, 8);
  trace("SAT");
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  h->runFor(0.6);  // past the time a bonus word's letters would have landed
  EXPECT_TRUE(board->play().bonusWords().empty());  // rejected like a wrong word on level 8
  EXPECT_EQ(prefs().getInt("TutBonusWord", 0), 0);

  open(0, 1, 1, 9);
  trace("SAT");
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  h->runFor(0.6);
  ASSERT_EQ(board->play().bonusWords().size(), 1u);
  EXPECT_EQ(board->play().bonusWords()[0], "SAT");
  EXPECT_EQ(prefs().getInt("TutBonusWord", 0), 1);
  EXPECT_EQ(prefs().getString("MapPlaying"), "");  // bonus words stay in memory only

  trace("SAT");  // found before: the notice, nothing added
  EXPECT_TRUE(board->isCheckWord);
  EXPECT_FALSE(board->isWordTrue);
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  EXPECT_EQ(board->play().bonusWords().size(), 1u);
  EXPECT_TRUE(host->called("ShowBonusWordWarning"));
}

TEST_F(Words, ARealWordShorterThanEveryAnswerShowsTheLetterNotice) {
  open(0, 1, 1, 9);
  trace("AT");
  EXPECT_TRUE(host->called("ShowLetterWarning 2"));
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  EXPECT_TRUE(board->play().bonusWords().empty());
  EXPECT_EQ(traced(), "");
}

TEST_F(Words, AWrongWordShakesAndClears) {
  open(0, 1, 1, 9);
  trace("TSE");
  EXPECT_TRUE(board->isCheckWord);
  EXPECT_FALSE(board->isWordTrue);
  h->runFrames(3);
  EXPECT_NE(board->trnsTxtChoose->localPosition().x, 0.0f);
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  EXPECT_EQ(traced(), "");
  EXPECT_FLOAT_EQ(board->trnsTxtChoose->localPosition().x, 0.0f);
  EXPECT_EQ(prefs().getString("MapPlaying"), "");
}

TEST_F(Words, ACoinWordShowsPerfect) {
  open(0, 1, 1, 9);
  trace("SEAT");  // HB with four letters: PERFECT!, then a random praise while words remain
  ASSERT_TRUE(h->runUntil([this] { return !board->isCheckWord; }, 1.0));
  const auto& praise = MapManager::PraiseTexts();
  ASSERT_FALSE(host->tips.empty());
  EXPECT_NE(std::find(praise.begin(), praise.end(), host->tips.back()), praise.end());
}

TEST_F(Words, TheFirstLevelAcceptsNewThenWe) {
  prefs().setInt("Tut1", 0);
  open(0, 1, 0, 1);
  traceAndSettle("WE");  // an answer, but not the first tutorial word
  EXPECT_FALSE(word("WE")->isCheck);
  EXPECT_EQ(prefs().getInt("Tut1", 0), 0);
  traceAndSettle("NEW");
  EXPECT_TRUE(word("NEW")->isCheck);
  EXPECT_EQ(prefs().getInt("Tut1", 0), 1);
  traceAndSettle("NEW");  // found before, but only WE passes now
  EXPECT_EQ(prefs().getInt("Tut1", 0), 1);
  trace("WE");
  EXPECT_EQ(prefs().getInt("Tut1", 0), 2);
  h->runFor(1.6);
  EXPECT_TRUE(word("WE")->isCheck);
  EXPECT_FALSE(board->isPlaying);  // both words found: the level ends
}

}  // namespace
