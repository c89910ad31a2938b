// The game's ads over the whole scene on the house network: Next and the level-12 rule, the
// interstitial view with its delayed close button and Escape, input kept from the game below,
// silence while an ad shows, rewarded videos that pay only when run out, the banner and its
// strip, the ads switch, and the interstitial on a return after a long time away.
#include "game/game_ads.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/text.h"
#include "flow/flow_fixture.h"
#include "game/game_context.h"
#include "game/game_remote_config.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/house_source.h"
#include "ui/ad_banner.h"
#include "ui/ad_view.h"
#include "ui/popups/popup_setting.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

class GameAdsTest : public FlowTest {
 protected:
  GameAds* ads() const { return game.ads.ads; }
  AdView* adView() const { return game.ads.view; }
  sdk::ads::AdNetwork* network() const { return ads()->Network(); }
  bool shown(const engine::View* v) const { return v && v->activeInHierarchy(); }
  float volume() const { return game.sound->backend().masterVolume(); }

  // A returning player on the main screen at displayed level `levelShow`, with the ad units
  // loaded.
  void bootAt(int levelShow, bool adsOn = true) {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    // The daily button and the welcome gift of level 12 were seen before.
    prefs().setInt("TutDailyPuzzleMain", 1);
    prefs().setInt("Tut4", 1);
    pointAt(0, 2, 0, levelShow);
    h->load([&](engine::View& scene) {
      scene::GameSceneOptions options;
      options.ads->enabled = adsOn;
      options.ads->lockstep = true;
      game = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
    });
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    h->runFor(1.2);
    if (adsOn) {
      ASSERT_TRUE(h->runUntil(
          [this] { return ads()->IsInterstitialAvailable("") && network()->banner(); }, 10));
    }
  }
  // Plays the level open to its complete screen.
  void completeLevel() {
    h->tap(game.ui->btnPlay);
    ASSERT_TRUE(waitPlayable());
    trace("SUN");
    ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->completeScreen); }, 3.0));
    h->runFor(3.0);
  }
  // Waits for the ad view to show an ad, then for its close button.
  void waitForAdAndItsCloseButton() {
    ASSERT_TRUE(h->runUntil([this] { return adView()->IsShowing(); }, 3.0));
    ASSERT_TRUE(h->runUntil([this] { return adView()->CloseAvailable(); }, 3.0));
  }
  bool waitAdGone() {
    return h->runUntil([this] { return !adView()->IsShowing() && !GameAds::IsFullShowing(); }, 3.0);
  }
};

struct PacingCase {
  const char* name;
  int levelShow;
  int rate;  // below 0: not set on the ads, the remote configuration's "ads_rate" 0 decides
  bool interstitial;
};

class NextPacing : public GameAdsTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(NextPacing, NextContinuesAtOnceOrAfterTheInterstitialCloses) {
  const PacingCase c = GetParam();
  bootAt(c.levelShow);
  if (c.rate >= 0)
    ads()->InterstitialAdsRate = c.rate;
  else
    GameContext::current().remoteConfig().InterstitialAdsRate = 0;
  completeLevel();
  const int opened = game.board->levelGeneration();
  h->tap(game.ui->btnNextLv);
  if (!c.interstitial) {
    EXPECT_TRUE(game.ui->isClickNext);
    h->runFor(3.0);
    EXPECT_FALSE(adView()->IsShowing());
    EXPECT_EQ(game.board->levelGeneration(), opened + 1);
    return;
  }
  // The loading view first, then the ad; the level waits for it.
  EXPECT_TRUE(shown(ads()->loadingView));
  EXPECT_FALSE(game.ui->isClickNext);
  ASSERT_TRUE(h->runUntil([this] { return adView()->IsShowing(); }, 3.0));
  EXPECT_FALSE(shown(ads()->loadingView));
  EXPECT_FALSE(adView()->CloseAvailable());
  h->runFrames(2);
  EXPECT_EQ(volume(), 0.0f);  // silent while it shows

  // Neither Escape nor a tap where Next was does anything before the close button shows.
  h->pressKey(engine::Key::Escape);
  h->tap(game.ui->btnNextLv);
  h->runFor(0.5);
  EXPECT_TRUE(adView()->IsShowing());
  EXPECT_FALSE(game.ui->isClickNext);

  ASSERT_TRUE(h->runUntil([this] { return adView()->CloseAvailable(); }, 3.0));
  h->tap(adView()->btnClose);
  ASSERT_TRUE(waitAdGone());
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isClickNext; }, 2.0));
  h->runFor(1.0);
  EXPECT_EQ(game.board->levelGeneration(), opened + 1);  // opened once
  EXPECT_TRUE(shown(game.ui->gameScreen));
  EXPECT_EQ(volume(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, NextPacing,
                         ::testing::Values(PacingCase{"BelowLevelTwelve", 11, 100, false},
                                           PacingCase{"RateZero", 12, 0, false},
                                           PacingCase{"RemoteRateZero", 12, -1, false},
                                           PacingCase{"FromLevelTwelve", 12, 100, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameAdsTest, EscapeClosesTheAdOnceItsButtonShowsAndTheKeysStayWithTheAd) {
  bootAt(14);
  completeLevel();
  h->tap(game.ui->btnNextLv);
  waitForAdAndItsCloseButton();
  h->typeText("SUN");  // no letter reaches the board below
  h->pressKey(engine::Key::Escape);
  ASSERT_TRUE(waitAdGone());
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isClickNext; }, 2.0));
  ASSERT_TRUE(waitPlayable());
  EXPECT_TRUE(game.board->txtChoose == nullptr || game.board->txtChoose->text().empty());
}

TEST_F(GameAdsTest, ARewardedVideoPaysOnlyWhenItRanOut) {
  bootAt(3);
  ASSERT_TRUE(h->runUntil([this] { return ads()->IsRewardAvailable("", "", true); }, 10));
  int paid = 0;
  // Closed early: no reward.
  GameAds::ShowReward([&] { ++paid; }, "PopupWatchVideo", "coin");
  waitForAdAndItsCloseButton();
  EXPECT_NE(adView()->countdown->text().find("Reward in"), std::string::npos);
  h->tap(adView()->btnClose);
  ASSERT_TRUE(waitAdGone());
  h->runFor(2.0);  // past the late-reward wait
  EXPECT_EQ(paid, 0);

  // Watched to its end: paid once, and the count is kept.
  ASSERT_TRUE(h->runUntil([this] { return ads()->IsRewardAvailable("", "", true); }, 15));
  GameAds::ShowReward([&] { ++paid; }, "PopupFreeGift", "coin");
  ASSERT_TRUE(h->runUntil([this] { return adView()->IsShowing(); }, 3.0));
  ASSERT_TRUE(h->runUntil([this] { return network()->presented()->completed; },
                          sdk::ads::HouseSource::kRewardedSeconds + 2));
  h->runFrames(2);
  EXPECT_EQ(adView()->countdown->text(), "Reward earned!");
  h->tap(adView()->btnClose);
  ASSERT_TRUE(waitAdGone());
  h->runFor(2.0);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(ads()->GetRewardAdsViewNumber(), 1);
}

TEST_F(GameAdsTest, TheHouseNetworkIsReadyAgainTheMomentAnAdClosed) {
  bootAt(3);
  ASSERT_TRUE(h->runUntil([this] { return ads()->IsRewardAvailable("", "", true); }, 10));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    GameAds::ShowReward([] {}, "PopupWatchVideo", "coin");
    waitForAdAndItsCloseButton();
    h->tap(adView()->btnClose);
    ASSERT_TRUE(waitAdGone());
    // No wait for a reload or a retry: the next video and an interstitial are there at once.
    EXPECT_TRUE(ads()->IsRewardAvailable("", "", true));
    EXPECT_TRUE(ads()->IsInterstitialAvailable(""));
    h->runFor(2.0);  // past the late-reward wait
  }
}

TEST_F(GameAdsTest, AClickOnAHouseCardGivesWayToWhatTheCardOffers) {
  bootAt(3);
  // The cards take turns: the level packs card comes within three.
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(h->runUntil([this] { return ads()->IsRewardAvailable("", "", true); }, 3.0));
    GameAds::ShowReward([] {}, "PopupWatchVideo", "coin");
    waitForAdAndItsCloseButton();
    if (network()->presented()->creative.title == "New Level Packs") break;
    h->tap(adView()->btnClose);
    ASSERT_TRUE(waitAdGone());
    h->runFor(2.0);
  }
  ASSERT_EQ(network()->presented()->creative.title, "New Level Packs");
  // Unpaid, the video runs on; its offer follows once it is closed.
  h->tap(adView()->content);
  h->runFor(0.5);
  EXPECT_TRUE(adView()->IsShowing());
  EXPECT_FALSE(game.ui->isSelectLevel);
  h->tap(adView()->btnClose);
  ASSERT_TRUE(waitAdGone());
  EXPECT_TRUE(h->runUntil([this] { return game.ui->isSelectLevel; }, 3.0));
}

TEST_F(GameAdsTest, TheBannerKeepsToItsStripBelowTheWheelAndItsButtons) {
  bootAt(3);
  ASSERT_TRUE(h->runUntil([this] { return game.ads.banner->IsShowing(); }, 3.0));
  const engine::View* strip = game.ads.banner->content;
  const float canvasHeight = h->app().canvasSize().y;
  // Canvas positions: the centre is the origin, y grows upwards.
  const float stripTop = strip->canvasPosition().y + AdBanner::kHeight / 2;
  EXPECT_NEAR(strip->canvasPosition().y - AdBanner::kHeight / 2, -canvasHeight / 2, 1.0f);
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  h->runFor(1.0);  // the side buttons slide in
  const engine::View* disc = game.board->wheelDisc->view();
  EXPECT_GT(disc->canvasPosition().y - disc->size().y / 2, stripTop);
  for (const engine::View* b : {game.game->btnHint, game.game->btnBull, game.game->btnRocket,
                                game.game->btnSwap, game.game->btnBonus}) {
    EXPECT_GT(b->canvasPosition().y - b->size().y / 2, stripTop) << b->name();
  }
  EXPECT_TRUE(game.ads.banner->IsShowing());  // it stays through play
}

TEST_F(GameAdsTest, WithAdsOffThereIsNoBannerNoInterstitialAndNoVideo) {
  bootAt(12, false);
  h->runFor(3.0);
  EXPECT_FALSE(game.ads.banner->IsShowing());
  int notices = 0, paid = 0;
  ads()->ShowPopupNoRewardAds = [&] { ++notices; };
  GameAds::ShowReward([&] { ++paid; }, "PopupWatchVideo", "coin");
  EXPECT_EQ(notices, 1);
  completeLevel();
  h->tap(game.ui->btnNextLv);
  EXPECT_TRUE(game.ui->isClickNext);
  h->runFor(3.0);
  EXPECT_FALSE(adView()->IsShowing());
  EXPECT_EQ(paid, 0);
}

TEST_F(GameAdsTest, TheSettingsSwitchTurnsAdsOffAndOnAndIsKept) {
  bootAt(3);
  ASSERT_TRUE(h->runUntil([this] { return game.ads.banner->IsShowing(); }, 3.0));
  auto* setting = game.ui->popupSetting->getComponent<PopupSetting>();
  std::vector<bool> kept;
  setting->saveAdsSwitch = [&](bool on) { kept.push_back(on); };
  setting->BtnAdsPointerUp();
  h->runFrames(3);
  EXPECT_FALSE(ads()->AdsEnabled());
  EXPECT_FALSE(game.ads.banner->IsShowing());
  EXPECT_TRUE(setting->adsOff->activeSelf());
  setting->BtnAdsPointerUp();
  ASSERT_TRUE(h->runUntil([this] { return game.ads.banner->IsShowing(); }, 3.0));
  EXPECT_EQ(kept, (std::vector<bool>{false, true}));
}

TEST_F(GameAdsTest, AReturnAfterMoreThanFifteenSecondsAwayShowsAnInterstitial) {
  bootAt(12);
  h->app().setApplicationPaused(true);
  h->runFor(5.0);
  h->app().setApplicationPaused(false);
  h->runFor(2.0);
  EXPECT_FALSE(adView()->IsShowing());  // a short absence shows nothing

  h->app().setApplicationPaused(true);
  h->runFor(GameAds::kResumeAwaySeconds + 1);
  h->app().setApplicationPaused(false);
  waitForAdAndItsCloseButton();
  EXPECT_EQ(GameAds::lastReason(), "resume");
  h->tap(adView()->btnClose);
  ASSERT_TRUE(waitAdGone());
  EXPECT_TRUE(shown(game.ui->mainScreen));
}

}  // namespace
