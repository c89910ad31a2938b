// The daily puzzle through the whole game: the main screen's daily button, the daily board
// with its restore the same day, the result screen that only shows what was settled, the
// come-back-tomorrow popup, the button waiting for the day clock or saying there is no puzzle,
// and two runs served two different days by a loopback time source.
//
// The fixture's daily file (tests/fixtures/daily) is one small grid: SEAT across the top, EAT
// and TEAS down from its E and T, SEA across from the foot of TEAS. Four answers give the marks 0,
// 0 and 1: two stars from the start and the third with the first butterfly, which rests on SEAT's
// S.
#include <gmock/gmock.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "board/cell.h"
#include "daily/daily_keys.h"
#include "daily/day_clock.h"
#include "daily/monthly_rewards.h"
#include "daily/time_manager.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/text.h"
#include "engine/view.h"
#include "flow/flow_fixture.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "ui/daily_puzzle_screen.h"
#include "ui/item_daily_puzzle.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_screen.h"

namespace {

using namespace std::chrono;

// 15 June 2026, noon universal time, on a device in that zone.
const sys_seconds kJune15 = sys_days{2026y / June / 15} + 12h;

class DailyPuzzle : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    const std::string fixtures = CW_TEST_FIXTURES;
    engine::current().resources.setRoots({fixtures + "/board", fixtures + "/daily"});
  }
  void TearDown() override {
    GameAds::SetInterstitial({});
    FlowTest::TearDown();
  }

  // A player past level 12 on the main screen, today's puzzle prepared.
  void bootToMain(std::string timeSource = {}, std::shared_ptr<daily::Clock> clock = {}) {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    // The tutorials on the way here were seen before (they have tests of their own).
    for (const char* key :
         {"TutBonusWord", "TutDailyPuzzleMain", "TutDailyPuzzleGame1", "TutDailyPuzzleGame2"})
      prefs().setInt(key, 1);
    pointAt(0, 1, 0, 12);
    h->load([&](engine::View& scene) {
      scene::GameSceneOptions options;
      options.clock = clock ? clock : std::make_shared<daily::ManualClock>(kJune15);
      options.timeSourceUrl = std::move(timeSource);
      options.ads.reset();  // the interstitial after the result is put in place by the tests
      game = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
    });
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    h->runFor(1.2);
  }
  bool shown(const engine::View* v) const { return v && v->activeInHierarchy(); }
  DailyPuzzleScreen* calendar() const { return GameContext::current().dailyPuzzleScreen; }
  bool wordFound(const std::string& word) const {
    for (const InfoWord& w : game.board->play().answers())
      if (w.word == word) return w.isCheck;
    return false;
  }
  // Opens the daily board with the main screen's button and waits until it can be traced.
  void openDaily() {
    h->tap(game.ui->btnDailyPuz);
    ASSERT_TRUE(h->runUntil([this] { return game.board->isDailyPuzzle; }, 2.0));
    ASSERT_TRUE(waitPlayable());
  }
  // The calendar's tip after the first results: a player reads it and taps its button.
  void closeCalendarTip() {
    using Step = TutorialController::Step;
    TutorialController* tut = game.tutorial;
    if (!tut || tut->openStep() != Step::DailyScreen) return;
    h->runFor(0.5);
    h->tap(tut->confirmButton(Step::DailyScreen));
    h->runFor(0.3);
  }
  // The result plays to its end; its first times the calendar's tip comes before the stars fly
  // and waits for the player, who closes it.
  bool resultPlayed(double seconds) {
    using Step = TutorialController::Step;
    const auto tipUp = [this] {
      return game.tutorial && game.tutorial->openStep() == Step::DailyScreen;
    };
    const auto done = [this] { return calendar() && !calendar()->isPlaying(); };
    if (!h->runUntil([&] { return tipUp() || done(); }, seconds)) return false;
    closeCalendarTip();
    return h->runUntil(done, seconds);
  }
  bool readyForTrace() const {
    const MapManager& b = *game.board;
    return b.isPlaying && b.isMapLoaded && !b.isCheckWord && !b.isWordTrue && !b.isChoosing;
  }
  // Found the moment it is traced; its letters land after.
  void answer(const std::string& word) {
    ASSERT_TRUE(h->runUntil([this] { return readyForTrace(); }, 3.0));
    trace(word);
    EXPECT_TRUE(wordFound(word)) << word;
    ASSERT_TRUE(h->runUntil([this] { return readyForTrace() || !game.board->isPlaying; }, 3.0))
        << word;
    h->runFor(0.3);
  }
};

TEST_F(DailyPuzzle, AnUnfinishedPuzzleIsRestoredTheSameDayThroughTheCalendar) {
  bootToMain();
  ASSERT_TRUE(shown(game.main->lstObj[3]));
  EXPECT_TRUE(shown(game.main->newDailyPuzz));
  openDaily();
  EXPECT_EQ(prefs().getInt("DailyPuzzlePassed", -1), 0);
  EXPECT_TRUE(game.board->txtLevel->text().empty());
  EXPECT_TRUE(shown(game.ui->ProgressDaily));
  // The butterfly waits on SEAT's S; answering SEAT collects it.
  ASSERT_TRUE(h->runUntil([this] { return game.board->CellAt(0, 0)->isButterfly; }, 1.0));
  answer("SEAT");
  EXPECT_EQ(prefs().getInt("DailyButerCollect", 0), 1);
  EXPECT_EQ(prefs().getString("MapDailyPlaying"), "SEAT,");

  // Back: the calendar opens instead of the main screen, progress kept.
  h->tap(game.ui->btnBackGame);
  ASSERT_TRUE(h->runUntil([this] { return calendar() != nullptr; }, 2.0));
  EXPECT_FALSE(calendar()->isResult);
  EXPECT_TRUE(game.ui->isDailyPuz);
  EXPECT_FALSE(shown(game.ui->gameScreen));
  EXPECT_FALSE(shown(game.ui->mainScreen));
  h->runFor(1.0);

  h->tap(calendar()->btnPlay);
  ASSERT_TRUE(
      h->runUntil([this] { return calendar() == nullptr && game.board->isMapLoaded; }, 3.0));
  EXPECT_TRUE(game.board->isDailyPuzzle);
  EXPECT_TRUE(wordFound("SEAT"));
  EXPECT_FALSE(wordFound("EAT"));
  EXPECT_EQ(game.board->butterflyCollect, 1);
  // The butterfly moves on to the next word's first hidden letter: EAT's A.
  EXPECT_TRUE(h->runUntil([this] { return game.board->CellAt(1, 1)->isButterfly; }, 1.0));
}

// The last answer settles the puzzle in its own store step: before its end is shown, the store
// holds the stars, "DailyPuzzlePassed" and the coins, so a quit then loses nothing; the result
// screen follows and pays nothing more.
TEST_F(DailyPuzzle, TheLastAnswerSettlesThePuzzleInItsOwnStep) {
  prefs().setInt("Coin", 100);
  bootToMain();
  openDaily();
  for (const char* word : {"SEAT", "EAT", "TEAS"}) answer(word);
  trace("SEA");
  EXPECT_EQ(prefs().getInt("DailyPuzzlePassed", -1), 1);
  EXPECT_EQ(prefs().getInt("ItemDaily1", 0), 3);
  EXPECT_EQ(prefs().getString("MapDailyPlaying"), "");
  EXPECT_EQ(prefs().getInt("DailyButerCollect", -1), 0);
  const int settled = prefs().getInt("Coin", 0);
  EXPECT_EQ(calendar(), nullptr);  // nothing shown yet
  ASSERT_TRUE(h->runUntil([this] { return calendar() && calendar()->isResult; }, 5.0));
  EXPECT_EQ(calendar()->result.stars, 3);
  ASSERT_TRUE(resultPlayed(12.0));
  EXPECT_EQ(prefs().getInt("ItemDaily1", 0), 3);
  EXPECT_EQ(prefs().getInt("Coin", 0), settled);
}

// A board stored with every answer found but never settled (by an older version, or a quit
// between the two) is settled when it opens and shows its result; a later opening finds the
// day's puzzle done.
TEST_F(DailyPuzzle, ABoardRestoredSolvedIsSettledAndShowsItsResult) {
  bootToMain();
  prefs().step([] {
    prefs().setInt("DailyPuzzlePassed", 0);
    prefs().setString("MapDailyPlaying", "SEAT,EAT,TEAS,SEA,");
    prefs().setInt("DailyButerCollect", 1);
  });
  h->tap(game.ui->btnDailyPuz);
  // Settled as the found words are read back, before the grid shows.
  ASSERT_TRUE(h->runUntil([] { return prefs().getInt("DailyPuzzlePassed", -1) == 1; }, 2.0));
  EXPECT_TRUE(game.board->isDailyPuzzle);
  EXPECT_EQ(calendar(), nullptr);
  EXPECT_EQ(prefs().getInt("ItemDaily1", 0), 3);
  EXPECT_EQ(prefs().getString("MapDailyPlaying"), "");
  ASSERT_TRUE(h->runUntil([this] { return calendar() && calendar()->isResult; }, 6.0));
  EXPECT_EQ(calendar()->result.stars, 3);
}

TEST_F(DailyPuzzle, MidnightClosesYesterdaysPuzzleAndTheButtonOffersTodays) {
  auto clock = std::make_shared<daily::ManualClock>(kJune15);
  bootToMain({}, clock);
  openDaily();
  answer("SEAT");
  clock->advance(hours{12});  // past midnight, the game still open
  ASSERT_TRUE(h->runUntil([this] { return calendar() != nullptr; }, 3.0));
  EXPECT_FALSE(game.board->isPlaying);
  EXPECT_EQ(prefs().getInt("DayDailyPuzzle", 0), 16);
  EXPECT_EQ(prefs().getInt("DailyPuzzlePassed", 0), -1);
  EXPECT_EQ(prefs().getString("MapDailyPlaying"), "");
  EXPECT_EQ(prefs().getInt("DailyButerCollect", -1), 0);
}

TEST_F(DailyPuzzle, TheResultShowsWhatWasSettledAndTheFinishedPuzzleCannotBeReplayed) {
  // Every picture full: the three stars pay ten coins each.
  for (int k = 0; k < 4; ++k)
    prefs().setInt(daily::keys::kItemDaily[static_cast<size_t>(k)],
                   daily::kRewardPictures[static_cast<size_t>(k)].star);
  prefs().setInt("Coin", 100);
  // Today is a new day of the same month, which keeps the pictures.
  prefs().setInt("MonthDailyPuzzle", 6);
  prefs().setInt("DayDailyPuzzle", 14);
  bootToMain();
  openDaily();
  answer("SEAT");
  // A bonus word (any shown level counts in the daily puzzle): one more coin.
  trace("SAT");
  ASSERT_TRUE(h->runUntil([this] { return game.board->play().bonusWords().size() == 1; }, 3.0));
  for (const char* word : {"EAT", "TEAS", "SEA"}) answer(word);
  ASSERT_TRUE(h->runUntil([this] { return calendar() && calendar()->isResult; }, 5.0));

  // Settled at once, in the store, before the screen shows anything.
  EXPECT_EQ(calendar()->result.stars, 3);
  EXPECT_EQ(calendar()->result.bonusCoins, 1);
  EXPECT_EQ(prefs().getInt("Coin", 0), 131);
  EXPECT_EQ(prefs().getInt("DailyPuzzlePassed", -1), 1);
  EXPECT_EQ(prefs().getString("MapDailyPlaying"), "");
  EXPECT_EQ(prefs().getString("CellDailyPlaying"), "");
  EXPECT_EQ(prefs().getInt("DailyButerCollect", -1), 0);
  // The label starts from the balance before and counts the coins in as they land.
  h->runFrames(2);
  EXPECT_EQ(game.ui->txtCoin->text(), "100");
  ASSERT_TRUE(resultPlayed(12.0));
  EXPECT_EQ(game.ui->txtCoin->text(), "131");
  EXPECT_EQ(prefs().getInt("Coin", 0), 131);
  EXPECT_EQ(prefs().getInt("ItemDaily4", 0), daily::kRewardPictures[3].star);
  EXPECT_EQ(prefs().getInt("NumShowTipDailyScreen", 0), 1);
  closeCalendarTip();

  // Back to the main screen; the daily button now opens the calendar, whose play button only
  // says to come back tomorrow.
  h->tap(game.ui->btnBackDailyPuz);
  ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->mainScreen) && !calendar(); }, 2.0));
  h->runFor(1.2);
  EXPECT_FALSE(shown(game.main->newDailyPuzz));
  h->tap(game.ui->btnDailyPuz);
  ASSERT_TRUE(h->runUntil([this] { return calendar() != nullptr; }, 2.0));
  h->runFor(1.0);
  EXPECT_TRUE(shown(calendar()->greenTick));
  h->tap(calendar()->btnPlay);
  h->runFor(1.0);
  ASSERT_NE(calendar(), nullptr);
  EXPECT_TRUE(shown(calendar()->boardTomorrow));
  EXPECT_FALSE(game.board->isPlaying);
  EXPECT_FALSE(shown(game.ui->gameScreen));
  h->pressKey(engine::Key::Enter);  // OK
  h->runFor(0.5);
  EXPECT_FALSE(shown(calendar()->panelTomorrow->view()));
  EXPECT_FALSE(game.board->isPlaying);
}

TEST_F(DailyPuzzle, NextAfterTheResultOpensTheCurrentLevelAndTheMonthsPicturesFill) {
  bootToMain();
  openDaily();
  for (const char* word : {"SEAT", "EAT", "TEAS", "SEA"}) answer(word);
  ASSERT_TRUE(h->runUntil([this] { return calendar() && calendar()->isResult; }, 5.0));
  ASSERT_TRUE(resultPlayed(12.0));
  // Three stars fill the first picture (50 coins as 5 of 10) and it opens the second.
  EXPECT_EQ(prefs().getInt("ItemDaily1", 0), 3);
  EXPECT_EQ(calendar()->lstItemDaily[0]->txtProgress->text(), "3/3");
  EXPECT_FALSE(shown(calendar()->lstItemDaily[1]->objLock));
  EXPECT_EQ(game.ui->txtCoin->text(), std::to_string(prefs().getInt("Coin", 0)));

  closeCalendarTip();
  h->tap(calendar()->btnNext);
  ASSERT_TRUE(h->runUntil([this] { return game.board->isMapLoaded && !calendar(); }, 3.0));
  EXPECT_FALSE(game.board->isDailyPuzzle);
  EXPECT_FALSE(game.ui->isDailyPuz);
  EXPECT_EQ(game.board->levelShow, 12);
  EXPECT_EQ(game.board->txtLevel->text(), "LEVEL 12");
}

TEST_F(DailyPuzzle, NextWaitsForTheInterstitialAndLeavingMeanwhileOpensNothing) {
  GameAds::Callback pendingAd;
  GameAds::SetInterstitial([&](const GameAds::Callback& done) {
    pendingAd = done;
    return true;
  });
  bootToMain();
  openDaily();
  for (const char* word : {"SEAT", "EAT", "TEAS", "SEA"}) answer(word);
  ASSERT_TRUE(resultPlayed(15.0));
  closeCalendarTip();
  h->tap(calendar()->btnNext);
  h->runFor(0.5);
  ASSERT_TRUE(pendingAd);
  EXPECT_EQ(GameAds::lastReason(), "next");
  EXPECT_EQ(GameAds::lastPlacement(), "complete");
  EXPECT_TRUE(game.board->isDailyPuzzle);  // nothing opens until the ad has closed

  h->tap(game.ui->btnBackDailyPuz);
  ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->mainScreen) && !calendar(); }, 2.0));
  pendingAd();
  h->runFor(0.5);
  EXPECT_FALSE(game.board->isPlaying);
  EXPECT_FALSE(shown(game.ui->gameScreen));
  GameAds::SetInterstitial({});  // Play asks for none
  h->runFor(1.0);
  h->tap(game.ui->btnPlay);
  EXPECT_TRUE(
      h->runUntil([this] { return game.board->isMapLoaded && !game.board->isDailyPuzzle; }, 3.0));
}

TEST_F(DailyPuzzle, TheButtonWaitsForTheClockAndSaysWhenTodayHasNoPuzzle) {
  // A time source that answers late: until then the button waits and opens nothing.
  httplib::Server server;
  std::atomic<bool> release{false};
  server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    while (!release) std::this_thread::sleep_for(milliseconds(5));
    // A day without a puzzle file.
    res.set_header("Date", "Wed, 17 Jun 2026 09:00:00 GMT");
    res.set_content("ok", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  // The test itself releases the answer, so frames run on while it is awaited, as in a window.
  engine::current().dispatcher.setLockstep(false);
  bootToMain("http://127.0.0.1:" + std::to_string(port) + "/");
  EXPECT_FALSE(GameContext::current().timeManager->isSet());
  ASSERT_TRUE(shown(game.main->lstObj[3]));
  h->tap(game.ui->btnDailyPuz);
  h->runFor(1.0);
  EXPECT_FALSE(game.ui->isDailyPuz);
  EXPECT_FALSE(game.board->isPlaying);
  EXPECT_EQ(prefs().getInt("DailyPuzzlePassed", 5), 5);  // no day was prepared

  release = true;
  ASSERT_TRUE(h->runUntil([] { return GameContext::current().timeManager->isSet(); }, 600.0));
  h->runFor(0.1);
  EXPECT_EQ(game.main->txtDaily->text(), "NOT TODAY");
  EXPECT_FALSE(shown(game.main->newDailyPuzz));
  h->tap(game.ui->btnDailyPuz);
  h->runFor(1.0);
  EXPECT_FALSE(game.ui->isDailyPuz);
  EXPECT_FALSE(game.board->isPlaying);
  EXPECT_TRUE(shown(game.ui->mainScreen));

  server.stop();
  serving.join();
}

// Two runs of the game on one store, the time source serving a different day to each: each
// run offers a fresh puzzle and the bot finishes it.
TEST_F(DailyPuzzle, TwoRunsServedTwoDaysEachFinishAFreshPuzzle) {
  httplib::Server server;
  std::string served = "Thu, 17 Dec 2026 18:07:58 GMT";
  std::mutex servedMutex;
  server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(servedMutex);
    res.set_header("Date", served);
    res.set_content("ok", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 0, 12);
  auto run = [&] {
    Autoplay::Options bot;
    bot.levels = 1;
    bot.quitWhenDone = false;
    engine::View& scene = h->load([&](engine::View& at) {
      scene::GameSceneOptions options;
      options.autoplay = bot;
      options.clock = std::make_shared<daily::ManualClock>(kJune15);  // the device is wrong
      options.timeSourceUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
      game = scene::BuildGameScene(at, h->app().canvasSize().y, std::move(options));
    });
    EXPECT_TRUE(h->runUntil([this] { return game.autoplay->finished(); }, 300.0));
    const std::string line = game.autoplay->resultLine();
    scene.destroy();
    h->runFrames(2);
    return line;
  };
  EXPECT_THAT(run(), ::testing::HasSubstr(", daily 1,"));
  EXPECT_EQ(prefs().getInt("DayDailyPuzzle", 0), 17);
  {
    std::lock_guard lock(servedMutex);
    served = "Fri, 18 Dec 2026 09:30:00 GMT";
  }
  EXPECT_THAT(run(), ::testing::HasSubstr(", daily 1,"));
  EXPECT_EQ(prefs().getInt("DayDailyPuzzle", 0), 18);
  EXPECT_EQ(prefs().getInt("DayMapDaily", 0), 2);
  EXPECT_EQ(prefs().getInt("DailyPuzzlePassed", -1), 1);

  server.stop();
  serving.join();
}

}  // namespace
