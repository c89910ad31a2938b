// The screen controller on the whole game scene: the first start behind the policy notice,
// the loading and the first screen, the navigation lock and the guards against double presses,
// Next with and without an interstitial, the daily button's level rule, the settings popup.
#include <functional>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "flow/flow_fixture.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_controller.h"
#include "ui/ui_level_screen.h"
#include "ui/ui_main_screen.h"

namespace {

class ScreenFlow : public FlowTest {
 protected:
  void TearDown() override {
    GameAds::SetInterstitial({});
    FlowTest::TearDown();
  }
  // A returning player (notice accepted, first tutorial done) on the main screen, its pop-in
  // finished.
  void bootToMain() {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    boot();
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    h->runFor(1.2);
  }
  bool shown(const engine::View* v) const { return v && v->activeInHierarchy(); }
  engine::View* acceptButton() const { return game.ui->PopupPolicy->find("Panel/ButtonAccept"); }
  // Plays the level open to its end and waits for the complete screen.
  void finishLevel(const std::string& word) {
    ASSERT_TRUE(waitPlayable());
    trace(word);
    ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->completeScreen); }, 3.0));
  }
};

TEST_F(ScreenFlow, FirstStartWaitsForThePolicyNoticeThenANewPlayerGoesStraightIntoLevelOne) {
  boot();
  h->runFor(0.5);
  ASSERT_TRUE(shown(game.ui->PopupPolicy));
  // Presses anywhere else land on the blocker: nothing loads, nothing opens.
  h->tap(engine::Vec2{0, -220});  // where Play will be
  h->tap(engine::Vec2{-400, 860});
  h->runFor(5.0);
  EXPECT_FALSE(game.ui->isLoading());
  EXPECT_FALSE(game.ui->isLoaded());
  EXPECT_FALSE(game.board->isPlaying);
  EXPECT_EQ(prefs().getInt("Policy", 0), 0);

  h->tap(acceptButton());
  EXPECT_EQ(prefs().getInt("Policy", 0), 1);
  EXPECT_FALSE(shown(game.ui->PopupPolicy));
  EXPECT_FALSE(shown(game.ui->imgBlock));
  EXPECT_TRUE(game.ui->isLoading());
  // With "Tut1" 0 the level opens by itself when the 3 s of loading are over.
  h->runFor(2.9);
  EXPECT_FALSE(game.board->isPlaying);
  ASSERT_TRUE(h->runUntil([this] { return game.board->isPlaying; }, 0.4));
  ASSERT_TRUE(waitPlayable());
  EXPECT_EQ(game.board->levelShow, 1);
  EXPECT_FALSE(shown(game.ui->mainScreen));
  EXPECT_TRUE(shown(game.ui->topBar));
  EXPECT_FALSE(shown(game.ui->loadingScreen));
}

TEST_F(ScreenFlow, ASecondStartSkipsTheNoticeAndShowsTheMainScreenAfterLoading) {
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  boot();
  h->runFrames(2);
  EXPECT_FALSE(shown(game.ui->PopupPolicy));
  EXPECT_TRUE(game.ui->isLoading());
  EXPECT_TRUE(shown(game.ui->loadingScreen));
  h->runFor(1.6);  // the level list is built while the bar grows
  EXPECT_TRUE(GameContext::current().levelScreen != nullptr);
  EXPECT_FALSE(game.levels->lstGroupItem.empty());
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 2.0));
  EXPECT_TRUE(shown(game.ui->mainScreen));
  EXPECT_FALSE(game.board->isPlaying);
  EXPECT_FALSE(shown(game.ui->gameScreen));
  EXPECT_NEAR(game.ui->progressLoading->view()->size().x, UIController::kLoadingBarWidth, 0.5);
}

TEST_F(ScreenFlow, PlayPressedTwiceOpensOneLevel) {
  bootToMain();
  const int before = game.board->levelGeneration();
  h->tap(game.ui->btnPlay);
  h->tap(game.ui->btnPlay);  // finds isPlaying set
  game.ui->BtnPlayOnClick();
  h->runFor(0.5);
  EXPECT_EQ(game.board->levelGeneration(), before + 1);
  ASSERT_TRUE(waitPlayable());
  // And the level list cannot be opened under the game: its button has slid out.
  h->runFor(0.6);
  EXPECT_LT(game.ui->btnLevel->localPosition().x, -engine::kCanvasWidth / 2);
}

TEST_F(ScreenFlow, TheNavigationLockSwallowsPressesForPointEightSeconds) {
  bootToMain();
  h->tap(game.ui->btnLevel);
  EXPECT_TRUE(game.ui->isSelectLevel);
  EXPECT_TRUE(game.ui->isChangeUI);
  h->runFor(0.3);
  game.ui->BtnBackLvOnClick();  // inside the lock: ignored
  game.ui->BtnSettingOnClick();
  EXPECT_TRUE(game.ui->isSelectLevel);
  EXPECT_FALSE(game.ui->isSettingOpen());
  h->runFor(0.3);
  EXPECT_FALSE(shown(game.ui->mainScreen));  // faded out under the list
  EXPECT_TRUE(shown(game.levels->scrollView));

  h->runFor(0.3);  // 0.9 s since the press
  EXPECT_FALSE(game.ui->isChangeUI);
  game.ui->BtnBackLvOnClick();
  EXPECT_FALSE(game.ui->isSelectLevel);
  h->runFor(0.7);
  EXPECT_TRUE(shown(game.ui->mainScreen));
  EXPECT_FALSE(shown(game.levels->scrollView));
  EXPECT_NEAR(game.ui->btnLevel->localPosition().x, game.ui->posOutLeft->localPosition().x + 250,
              0.5);
  EXPECT_NEAR(game.ui->btnBackLv->localPosition().x, game.ui->posOutLeft->localPosition().x, 0.5);
}

TEST_F(ScreenFlow, NextWaitsForAnInterstitialToCloseAndCountsOnce) {
  std::function<void()> pendingAd;
  GameAds::SetInterstitial([&](const GameAds::Callback& done) {
    pendingAd = done;
    return true;
  });
  pointAt(0, 2, 0, 4);
  bootToMain();
  h->tap(game.ui->btnPlay);
  finishLevel("SUN");
  h->runFor(3.0);
  const int opened = game.board->levelGeneration();

  game.ui->BtnNextLevelOnClick();
  game.ui->BtnNextLevelOnClick();  // isPlaying is set: ignored
  EXPECT_EQ(GameAds::lastReason(), "next");
  EXPECT_EQ(GameAds::lastPlacement(), "complete");
  ASSERT_TRUE(pendingAd);
  h->runFor(1.0);
  EXPECT_EQ(game.board->levelGeneration(), opened);  // the ad is still up
  EXPECT_TRUE(shown(game.ui->completeScreen));

  pendingAd();
  pendingAd();  // a second close from a confused network changes nothing
  EXPECT_TRUE(game.ui->isClickNext);
  h->runFor(0.5);
  EXPECT_EQ(game.board->levelGeneration(), opened + 1);
  EXPECT_EQ(game.board->levelShow, 5);
  EXPECT_TRUE(shown(game.ui->gameScreen));
  EXPECT_FALSE(shown(game.ui->completeScreen));
}

TEST_F(ScreenFlow, WithoutAnInterstitialNextContinuesAtOnce) {
  pointAt(0, 2, 0, 4);
  bootToMain();
  h->tap(game.ui->btnPlay);
  finishLevel("SUN");
  h->runFor(3.0);
  const int opened = game.board->levelGeneration();
  h->tap(game.ui->btnNextLv);
  EXPECT_TRUE(game.ui->isClickNext);
  h->runFor(0.25);  // the press effect, then the level opens
  EXPECT_EQ(game.board->levelGeneration(), opened + 1);
}

// The fixture has no daily files: from level 12 the button is there and says so.
TEST_F(ScreenFlow, TheDailyButtonAppearsFromLevelTwelveAndWithoutTodaysFileOpensNothing) {
  struct Case {
    int maxLevel;
    bool daily;
  };
  for (Case c : {Case{11, false}, Case{12, true}}) {
    SCOPED_TRACE(c.maxLevel);
    TearDown();
    SetUp();
    prefs().setInt("MaxLevel", c.maxLevel);
    prefs().setInt("LevelShow", c.maxLevel);
    bootToMain();
    engine::View* daily = game.main->lstObj[3];
    EXPECT_EQ(shown(daily), c.daily);
    if (!c.daily) continue;
    EXPECT_NEAR(daily->scale().x, 0.8f, 0.01f);
    EXPECT_FALSE(shown(game.main->newDailyPuzz));
    EXPECT_EQ(game.main->txtDaily->text(), "NOT TODAY");
    h->tap(game.ui->btnDailyPuz);
    h->runFor(1.0);
    EXPECT_FALSE(game.ui->isDailyPuz);
    EXPECT_TRUE(shown(game.ui->mainScreen));
    EXPECT_FALSE(game.board->isPlaying);
  }
}

TEST_F(ScreenFlow, TheDailyButtonPopsInAfterPlay) {
  prefs().setInt("MaxLevel", 12);
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  engine::View* play = game.main->lstObj[2];
  engine::View* daily = game.main->lstObj[3];
  h->runFor(0.55);
  EXPECT_GT(play->scale().x, 0.5f);
  EXPECT_LT(daily->scale().x, 0.01f);
  h->runFor(0.4);  // 0.3 s after Play's pop began, the daily button's begins
  EXPECT_GT(daily->scale().x, 0.5f);
}

TEST_F(ScreenFlow, SettingsPopupSwitchesMusicAndSoundOffAndOn) {
  bootToMain();
  h->tap(game.ui->btnSetting);
  h->runFor(0.6);
  ASSERT_TRUE(shown(game.ui->popupSetting));
  EXPECT_TRUE(shown(game.ui->groupPopup));
  EXPECT_NEAR(game.ui->popupSetting->child(0)->scale().x, 1.0f, 0.01f);
  engine::View* music = game.ui->popupSetting->find("Panel/Music");
  engine::View* sound = game.ui->popupSetting->find("Panel/Sound");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);

  h->tap(music);
  EXPECT_EQ(prefs().getInt("Music", 1), 0);
  EXPECT_TRUE(shown(game.ui->musicOff));
  EXPECT_FALSE(shown(game.ui->musicOn));
  h->tap(sound);
  EXPECT_EQ(prefs().getInt("Sound", 1), 0);
  EXPECT_TRUE(shown(game.ui->soundOff));
  h->tap(music);
  h->tap(sound);
  EXPECT_EQ(prefs().getInt("Music", 0), 1);
  EXPECT_EQ(prefs().getInt("Sound", 0), 1);
  EXPECT_TRUE(shown(game.ui->musicOn));
  EXPECT_TRUE(shown(game.ui->soundOn));

  h->tap(game.ui->popupSetting->find("Panel/BtnClose"));
  h->runFor(0.3);
  EXPECT_FALSE(shown(game.ui->popupSetting));
  EXPECT_FALSE(shown(game.ui->groupPopup));
  // The main screen answers again.
  h->runFor(0.6);
  h->tap(game.ui->btnPlay);
  EXPECT_TRUE(game.board->isPlaying);
}

}  // namespace
