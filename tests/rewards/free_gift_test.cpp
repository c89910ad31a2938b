// The free gift popup from the game screen's button: the day's five videos, watch-again and
// what each close pays. A paid-out video is stood in for by the popup's video callbacks.
#include <string>

#include "engine/button.h"
#include "engine/text.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "gifts_fixture.h"
#include "ui/rewards/free_gift_table.h"

namespace {

class FreeGiftTest : public GiftsTest {
 protected:
  // The popup opened from the FREE button of a level in play.
  void openFromGame() {
    start(false);
    ASSERT_TRUE(loaded());
    h->runFor(0.7);
    h->tap(game.ui->btnPlay);
    ASSERT_TRUE(waitPlayable());
    h->runFor(1.0);  // the side buttons slide in
    h->tap(game.game->btnFreeGift);
    ASSERT_TRUE(h->runUntil([this] { return freeGift()->view()->activeSelf(); }, 1.0));
    h->runFor(0.5);
    ASSERT_TRUE(freeGift()->groupInfo->activeSelf());
  }
  int coins() const { return prefs().getInt("Coin", 0); }
  std::string label() const { return game.ui->txtCoin->text(); }
  bool shown(const engine::View* v) const { return v->activeInHierarchy(); }
};

TEST_F(FreeGiftTest, WatchAgainPaysEveryGiftOnViewExactlyOnceAndTheClaimTheLast) {
  prefs().setInt("Coin", 100);
  openFromGame();
  freeGift()->CallBackVideo(0);  // +15 Coin on view, not paid yet
  EXPECT_EQ(freeGift()->txtReward->text(), "+15 Coin");
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(prefs().getInt("FreeGift", 0), 1);

  freeGift()->CallBackVideoAgain(93);  // the +15 on view is paid, +100 takes its place
  EXPECT_EQ(coins(), 115);             // stored at once, in one step
  EXPECT_EQ(label(), "100");           // the counter catches up coin by coin
  EXPECT_EQ(prefs().getInt("FreeGift", 0), 2);
  h->runFor(1.5);
  EXPECT_EQ(label(), "115");
  EXPECT_EQ(freeGift()->txtReward->text(), "+100 Coin");

  freeGift()->CallBackVideoAgain(98);  // +100 paid, +1 Rocket on view
  EXPECT_EQ(coins(), 215);
  h->runFor(1.5);
  EXPECT_TRUE(shown(freeGift()->imgRewardRocket));
  EXPECT_FALSE(shown(freeGift()->imgRewardCoin));
  const int rockets = prefs().getInt("Rocket", 0);
  freeGift()->BtnCloseWatchAgainClick();
  freeGift()->BtnCloseWatchAgainClick();  // a double tap
  EXPECT_EQ(prefs().getInt("Rocket", 0), rockets + 1);
  EXPECT_EQ(coins(), 215);
  h->runFor(0.5);
  EXPECT_FALSE(freeGift()->view()->activeSelf());
  EXPECT_FALSE(game.ui->groupPopup->activeSelf());
}

TEST_F(FreeGiftTest, TheFifthVideoOfTheDayHidesWatchAgainAndThenTheButtonsRest) {
  prefs().setInt("FreeGift", 3);
  openFromGame();
  freeGift()->CallBackVideo(50);
  EXPECT_TRUE(shown(freeGift()->btnWatchAgain));
  EXPECT_FALSE(shown(freeGift()->thank));
  freeGift()->CallBackVideoAgain(60);
  EXPECT_EQ(prefs().getInt("FreeGift", 0), 5);
  EXPECT_FALSE(shown(freeGift()->btnWatchAgain));
  EXPECT_TRUE(shown(freeGift()->thank));

  // No sixth video: neither button asks for one.
  const int drawn = freeGift()->rand;
  freeGift()->ShowVideoAgain();
  freeGift()->ShowVideo();
  EXPECT_EQ(freeGift()->rand, drawn);

  freeGift()->BtnCloseWatchAgainClick();  // +30 Coin, the last gift on view
  h->runFor(1.5);
  EXPECT_FALSE(freeGift()->view()->activeSelf());
  EXPECT_FALSE(shown(game.game->btnFreeGift));  // none left today
}

TEST_F(FreeGiftTest, ThePlainCloseGivesTheGiftOnViewUp) {
  prefs().setInt("Coin", 40);
  openFromGame();
  freeGift()->CallBackVideo(95);  // +300 Coin
  h->runFor(0.5);
  h->tap(freeGift()->panel->find("BtnClose"));
  h->runFor(2.0);
  EXPECT_EQ(coins(), 40);
  EXPECT_EQ(prefs().getInt("FreeGift", 0), 1);  // the video still counts
  EXPECT_FALSE(freeGift()->view()->activeSelf());

  // Opened again, it starts from its explanation with nothing owed.
  h->tap(game.game->btnFreeGift);
  h->runFor(0.5);
  EXPECT_TRUE(shown(freeGift()->groupInfo));
  EXPECT_FALSE(freeGift()->unpaidGift().has_value());
}

TEST_F(FreeGiftTest, WithoutAVideoTheNoticeClosesAloneAndLeavesThePopupUsable) {
  openFromGame();
  game.ui->ShowPopupNoRewardAds();
  h->runFor(0.5);
  engine::View* notice = game.ui->view()->find("PopupNoRewardAds");
  ASSERT_NE(notice, nullptr);
  EXPECT_LT(freeGift()->panel->scale().x, 0.01f);  // the gift's panel makes way: one header
  h->tap(notice->find("Panel/BtnOk"));
  h->runFor(1.0);
  EXPECT_EQ(game.ui->view()->find("PopupNoRewardAds"), nullptr);
  EXPECT_TRUE(freeGift()->view()->activeSelf());
  EXPECT_NEAR(freeGift()->panel->scale().x, 1.0f, 0.01f);
  EXPECT_TRUE(game.ui->groupPopup->activeSelf());  // the dimming stays for the gift below

  // Keys stay with the popups: a letter reaches no wheel, Escape closes the top popup only.
  game.ui->ShowPopupNoRewardAds();
  h->runFor(0.5);
  h->typeText(game.board->lstBtnChar[0]->str);
  EXPECT_FALSE(game.board->isChoosing);
  h->pressKey(engine::Key::Escape);
  h->runFor(0.5);
  EXPECT_EQ(game.ui->view()->find("PopupNoRewardAds"), nullptr);
  EXPECT_TRUE(freeGift()->view()->activeSelf());
  h->pressKey(engine::Key::Escape);
  h->runFor(0.5);
  EXPECT_FALSE(freeGift()->view()->activeSelf());
  EXPECT_TRUE(game.board->isPlaying);  // the level was not left
}

TEST_F(FreeGiftTest, TheWatchVideoPopupPays25CoinsInFiveFlightsThenCloses) {
  prefs().setInt("Coin", 10);
  start(false);
  ASSERT_TRUE(loaded());
  h->runFor(0.7);
  h->tap(game.ui->coinCounter);
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isWatchVideoOpen(); }, 1.0));
  game.ui->RewardCoinAll(5, 5, [this] { game.ui->BtnExitWatchVideo(); });  // a paid-out video
  EXPECT_EQ(coins(), 35);
  h->runFor(0.55);  // the first coin has landed, the others still fly
  EXPECT_EQ(label(), "15");
  h->runFor(1.0);
  EXPECT_EQ(label(), "35");
  EXPECT_FALSE(game.ui->isWatchVideoOpen());
  h->runFor(0.5);
  EXPECT_FALSE(game.ui->popupWatchVideo->activeSelf());
  // Alone on the main screen the no-video notice brings its own dimming and takes it away.
  game.ui->ShowPopupNoRewardAds();
  h->runFor(0.5);
  h->tap(game.ui->view()->find("PopupNoRewardAds/Panel/BtnOk"));
  h->runFor(1.0);
  EXPECT_FALSE(game.ui->groupPopup->activeSelf());
}

TEST_F(FreeGiftTest, ShortOfCoinsAHintOffersTheWatchVideoPopupOnceAVideoIsReady) {
  prefs().setInt("Coin", 0);
  prefs().setInt("HintRnd", 0);
  start(false);
  ASSERT_TRUE(loaded());
  h->runFor(0.7);
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  ASSERT_TRUE(h->runUntil(
      [] {
        GameAds* ads = GameContext::current().ads;
        return ads && ads->IsRewardAvailable("", "", true);
      },
      10.0));
  game.ui->BtnHintRandomOnClick();
  EXPECT_EQ(game.ui->txtLetterWarning->text(), "Not enough coins");
  EXPECT_TRUE(game.ui->isWatchVideoOpen());
  EXPECT_EQ(coins(), 0);
}

}  // namespace
