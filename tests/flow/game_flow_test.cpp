// The level-to-level flow of the game scene: the pointer level opens at start, a completed
// level hands over to the next one 1.5 s after the end sequence, and Escape leaves the level
// and reopens it with its found words restored. Also the notices' slides.
#include "engine/image.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/view.h"
#include "flow_fixture.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

TEST_F(FlowTest, ThePointerLevelOpensAtStartAndTheScreenFadesIn) {
  pointAt(0, 1, 1, 2);
  prefs().setInt("Tut1", 2);
  boot();
  ASSERT_TRUE(waitPlayable());
  EXPECT_EQ(game.board->lv, 1);
  EXPECT_EQ(game.board->levelShow, 2);
  EXPECT_EQ(game.board->txtLevel->text(), "LEVEL 2");
  EXPECT_FLOAT_EQ(game.game->bg->color.a, 1.0f);
  // The back button has slid in from the left anchor.
  h->runFor(0.5);
  EXPECT_NEAR(game.ui->btnBackGame->localPosition().x, game.ui->posOutLeft->localPosition().x + 150,
              0.5);
  EXPECT_NEAR(game.game->btnSwap->localPosition().x, game.game->posLeftIn->localPosition().x, 0.5);
  EXPECT_GE(played(16), 1);
}

TEST_F(FlowTest, ACompletedLevelOpensTheNextPointerLevelAfterTheEndSequence) {
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 2, 3);  // SUN, the last level of Dawn
  boot();
  ASSERT_TRUE(waitPlayable());
  trace("SUN");
  ASSERT_TRUE(h->runUntil([this] { return !game.board->isPlaying; }, 2.0));
  const double ended = engine::Time::timeAsDouble();
  ASSERT_TRUE(h->runUntil([this] { return game.board->isPlaying; }, 5.0));
  // 1.4 s of end sequence, then 1.5 s before the next level opens.
  EXPECT_NEAR(engine::Time::timeAsDouble() - ended, 2.9, 0.1);
  EXPECT_EQ(game.board->idgroup, 2);
  EXPECT_EQ(game.board->lv, 0);
  EXPECT_EQ(game.board->levelShow, 4);
  EXPECT_TRUE(waitPlayable());
}

TEST_F(FlowTest, EscapeLeavesTheLevelAndReopensItWithItsWordsRestored) {
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 1, 2);
  boot();
  ASSERT_TRUE(waitPlayable());
  trace("EAT");
  h->runFor(1.2);

  // Ignored while the finger is down on the wheel.
  trace("TEA", false);
  h->pressKey(engine::Key::Escape);
  EXPECT_TRUE(game.board->isPlaying);
  h->release();
  h->runFor(1.2);

  h->pressKey(engine::Key::Escape);
  EXPECT_FALSE(game.board->isPlaying);
  ASSERT_TRUE(h->runUntil([this] { return game.board->isPlaying; }, 3.0));
  ASSERT_TRUE(waitPlayable());
  EXPECT_EQ(game.board->lv, 1);
  EXPECT_EQ(prefs().getString("MapPlaying"), "EAT,TEA,");
  int found = 0;
  for (const InfoWord& w : game.board->lstInfWord) found += w.isCheck ? 1 : 0;
  EXPECT_EQ(found, 2);
  EXPECT_TRUE(game.ui->gameScreen->activeInHierarchy());
}

TEST_F(FlowTest, NoticesDropInForTwoSecondsAndGoBack) {
  boot();
  h->runFrames(2);
  engine::View* notice = game.ui->LetterWarning;
  EXPECT_EQ(notice->localPosition(), (engine::Vec3{0, 195, 0}));
  game.ui->ShowLetterWaring("2");
  EXPECT_EQ(game.ui->txtLetterWarning->text(), "No 2 letter words");
  h->runFor(0.35);
  EXPECT_NEAR(notice->localPosition().y, 0, 0.01);
  h->runFor(1.9);
  EXPECT_NEAR(notice->localPosition().y, 0, 0.01);
  h->runFor(0.5);
  EXPECT_NEAR(notice->localPosition().y, 195, 0.01);

  game.ui->ShowBonusWordWaring();
  h->runFor(0.35);
  EXPECT_NEAR(game.ui->BonusWordWarning->localPosition().y, 0, 0.01);
}

}  // namespace
