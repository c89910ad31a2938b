// Tracing on the wheel: choosing, back-tracking, the two lines, release, and what is ignored.
#include "board_fixture.h"
#include "engine/line_renderer.h"

namespace {

using Tracing = BoardTest;

TEST_F(Tracing, BackTracksOntoThePreviousLetterOnly) {
  open(0, 1, 1, 9);  // SEAT
  traceHeld("SEA");
  EXPECT_EQ(traced(), "SEA");
  EXPECT_EQ(board->line->positionCount(), 3);
  // Index 0 is S, two letters back from A, so entering it must neither shorten the word nor add S
  // twice.
  h->enter(board->lstBtnCharChoose[0]->view());  // S: chosen but not the previous letter
  EXPECT_EQ(traced(), "SEA");
  h->enter(board->lstBtnCharChoose[1]->view());  // E: the previous letter
  EXPECT_EQ(traced(), "SE");
  EXPECT_EQ(board->lstBtnCharChoose.size(), 2u);
  EXPECT_EQ(board->line->positionCount(), 2);
  EXPECT_FALSE(board->FindBtnChar('A') == nullptr);  // A is free again
  h->enter(button('A')->view());
  EXPECT_EQ(traced(), "SEA");
  h->release();
}

TEST_F(Tracing, EachButtonOnceAndTheElasticLineHidesWhenAllAreChosen) {
  open(0, 1, 1, 9);
  traceHeld("SEA");
  h->runFrames(1);
  EXPECT_TRUE(board->line2->view()->activeSelf());
  h->enter(button('T')->view());
  h->runFrames(1);
  EXPECT_EQ(traced(), "SEAT");
  EXPECT_FALSE(board->line2->view()->activeSelf());  // every letter is in the word
  h->enter(board->lstBtnCharChoose[2]->view());      // back to A
  EXPECT_EQ(traced(), "SEA");
  // No frame runs after the back-track, so the elastic line has to return within the enter call
  // itself.
  EXPECT_TRUE(board->line2->view()->activeSelf());
  h->release();
  EXPECT_FALSE(board->isChoosing);
  EXPECT_TRUE(board->lstBtnCharChoose.empty());
  EXPECT_EQ(board->line->positionCount(), 0);
  // Release must free the buttons as well as empty the list, since a button still marked as chosen
  // could not join the next trace.
  for (const BtnChar* b : board->lstBtnChar) EXPECT_FALSE(b->isChoose);
}

TEST_F(Tracing, OneLetterIsQuietlyCleared) {
  open(0, 1, 1, 9);
  trace("S");
  // A single letter does not enter judging at all; its text just goes within 0.2 s.
  EXPECT_FALSE(board->isCheckWord);
  h->runFor(0.2);
  EXPECT_EQ(traced(), "");
}

TEST_F(Tracing, PressesAreIgnoredDuringAShuffleAndWhileAnAnswerIsJudged) {
  open(0, 1, 1, 9);
  board->SetCircleSwap();
  EXPECT_TRUE(host->swapping);
  h->press(board->lstBtnChar[0]->view());
  EXPECT_FALSE(board->isChoosing);
  h->release();
  ASSERT_TRUE(h->runUntil([this] { return !host->swapping; }, 1.0));

  trace("EAT");
  // Two frames leave the answer still under judgement. With both flags set a press must not start
  // a trace; the next test shows the contrast, where isCheckWord without isWordTrue lets the press
  // through.
  h->runFrames(2);
  EXPECT_TRUE(board->isCheckWord);
  EXPECT_TRUE(board->isWordTrue);
  h->press(button('S')->view());
  EXPECT_FALSE(board->isChoosing);
  h->release();
}

TEST_F(Tracing, APressDuringTheWrongWordShakeStartsANewTraceAtOnce) {
  open(0, 1, 1, 9);
  trace("TSE");  // not a word
  h->runFrames(3);
  ASSERT_TRUE(board->isCheckWord);
  ASSERT_FALSE(board->isWordTrue);
  h->press(button('E')->view());
  EXPECT_TRUE(board->isChoosing);
  EXPECT_FALSE(board->isCheckWord);
  EXPECT_EQ(traced(), "E");
  // The shake moves the word sideways, so cutting it short has to put x back at 0 at once, before
  // another frame runs.
  EXPECT_FLOAT_EQ(board->trnsTxtChoose->localPosition().x, 0.0f);
  h->enter(button('A')->view());
  h->enter(button('T')->view());
  h->runFor(0.5);  // the cut-short shake must not clear or fade the new word
  EXPECT_EQ(traced(), "EAT");
  EXPECT_EQ(board->txtChoose->color.a, 1.0f);
  h->release();
  h->runFor(1.0);
  EXPECT_TRUE(word("EAT")->isCheck);
}

TEST_F(Tracing, ShuffleMovesAtLeastTwoLettersAndKeepsTheList) {
  open(0, 1, 2, 9);  // three letters
  // Places are recorded anew at the top of each round, so a round is compared with the arrangement
  // the previous shuffle left.
  for (int round = 0; round < 10; ++round) {
    std::vector<engine::Vec3> before;
    for (BtnChar* b : board->lstBtnChar) before.push_back(b->view()->worldPosition());
    std::vector<std::string> letters;
    for (BtnChar* b : board->lstBtnChar) letters.push_back(b->str);
    board->SetCircleSwap();
    ASSERT_TRUE(h->runUntil([this] { return !host->swapping; }, 1.0));
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      engine::Vec3 now = board->lstBtnChar[i]->view()->worldPosition();
      // The list keeps its order and letters while the views move, so index i is the same button
      // before and after.
      EXPECT_EQ(board->lstBtnChar[i]->str, letters[i]);
      if ((now - before[i]).length() > 1e-3f) ++moved;
      bool onAPlace = false;
      for (engine::Vec3 p : before) onAPlace = onAPlace || (now - p).length() < 1e-3f;
      EXPECT_TRUE(onAPlace) << "a letter left the wheel's places";
    }
    // When letters trade the same set of places, one cannot move alone, so a count of 0 would mean
    // the shuffle changed nothing.
    EXPECT_GE(moved, 2);
  }
}

}  // namespace
