// The tutorials on the whole game scene: the two guided words of level 1 (the hand, its
// pauses, the refusal of the other word, word 2 after word 1), the keyed tutorials that run
// once, the welcome coins paid once by either button, the first bonus word's tutorial, the
// butterfly tip, keyboard play inside the tutorials, and stores from before the tutorials.
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/btn_char.h"
#include "daily/day_clock.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/line_renderer.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/view.h"
#include "flow/flow_fixture.h"
#include "support/fresh_game.h"
#include "ui/popups/popup_daily_gift.h"
#include "ui/popups/popup_rate.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/tutorial/tutorial_progress.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

using Step = TutorialController::Step;

class Tutorials : public FlowTest {
 protected:
  // Boots straight into a level: a new player's first level opens by itself, any other one
  // through Play on the main screen.
  void bootAt(int group, int member, int level, int shown, int tut1 = 2) {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", tut1);
    prefs().setInt("TutDailyPuzzleMain", 1);  // the main screen's own tutorial is not in the way
    pointAt(group, member, level, shown);
    boot();
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    if (tut1 == 2) {
      h->runFor(1.2);
      game.ui->BtnPlayOnClick();
    }
    ASSERT_TRUE(waitPlayable());
    h->runFor(0.3);
  }
  // The game closed and started again on the same store.
  void reboot(int group, int member, int level, int shown) {
    for (const auto& child : h->root().children()) {
      if (child->name() != "Scene") continue;
      engine::View::destroyImmediate(child.get());
      break;
    }
    h->runFrames(1);
    bootAt(group, member, level, shown);
  }
  TutorialController* tut() const { return game.tutorial; }
  bool isOpen(Step step) const { return tut()->openStep() == step; }
  bool shown(const engine::View* v) const { return v && v->activeInHierarchy(); }
  bool readyForTrace() const {
    const MapManager& b = *game.board;
    return b.isPlaying && b.isMapLoaded && !b.isCheckWord && !b.isWordTrue && !b.isChoosing;
  }
  void tapConfirm(Step step) {
    ASSERT_TRUE(h->runUntil([&] { return isOpen(step); }, 2.0));
    h->runFor(0.5);  // the dialog has grown in
    h->tap(tut()->confirmButton(step));
  }
};

// --- Level 1 -------------------------------------------------------------------------------------

TEST_F(Tutorials, TheHandTeachesNewThenWeAndRefusesWeFirstVisibly) {
  bootAt(0, 1, 0, 1, 0);
  ASSERT_TRUE(isOpen(Step::FirstWord1));
  EXPECT_TRUE(shown(tut()->hand));
  EXPECT_TRUE(shown(tut()->line->view()));
  // The wheel's letters are above the overlay, so the trace goes through it.
  EXPECT_EQ(game.board->circle->sortingOrder(), TutorialController::kLiftOrder);

  // WE first: refused with the wrong-word sound, and the traced word shakes.
  const int wrongBefore = played(SoundEffect::WrongWord);
  const float restX = game.board->trnsTxtChoose->localPosition().x;
  trace("WE", false);
  EXPECT_FALSE(shown(tut()->hand));  // a press pauses the hand
  EXPECT_TRUE(tut()->isPauseStep1);
  h->release();
  EXPECT_EQ(played(SoundEffect::WrongWord), wrongBefore + 1);
  // The hand goes on from N.
  const engine::Vec3 n = game.board->FindBtnChar('N')->view()->worldPosition();
  EXPECT_TRUE(shown(tut()->hand));
  EXPECT_FALSE(tut()->isPauseStep1);
  EXPECT_NEAR(tut()->hand->worldPosition().x, n.x, 0.01);
  bool shook = false;
  for (int i = 0; i < 20 && !shook; ++i) {
    h->runFrames(1);
    shook = std::abs(game.board->trnsTxtChoose->localPosition().x - restX) > 1;
  }
  EXPECT_TRUE(shook);
  EXPECT_EQ(prefs().getInt("Tut1", 0), 0);

  // ... and glides to E within its second.
  const engine::Vec3 e = game.board->FindBtnChar('E')->view()->worldPosition();
  EXPECT_TRUE(h->runUntil(
      [&] {
        const engine::Vec3 at = tut()->hand->worldPosition();
        return std::hypot(at.x - e.x, at.y - e.y) < 0.02;
      },
      1.3));
  ASSERT_TRUE(h->runUntil([this] { return readyForTrace(); }, 2.0));

  trace("NEW");
  EXPECT_EQ(prefs().getInt("Tut1", 0), 1);
  EXPECT_FALSE(tut()->openStep());
  EXPECT_FALSE(shown(tut()->hand));
  h->runFor(1.4);
  EXPECT_FALSE(tut()->openStep());
  h->runFor(0.2);  // word 2 1.5 s after word 1
  ASSERT_TRUE(isOpen(Step::FirstWord2));
  EXPECT_TRUE(shown(tut()->line2->view()));

  ASSERT_TRUE(h->runUntil([this] { return readyForTrace(); }, 2.0));
  trace("WE");
  EXPECT_EQ(prefs().getInt("Tut1", 0), 2);
  EXPECT_FALSE(tut()->openStep());
  EXPECT_EQ(game.board->circle->sortingOrder(), 2);  // everything back in its place
  EXPECT_EQ(tut()->completedThisRun(), 2);
}

TEST_F(Tutorials, WordTwoBeforeItsHandCancelsTheReopeningAndTypingCounts) {
  bootAt(0, 1, 0, 1, 0);
  ASSERT_TRUE(isOpen(Step::FirstWord1));
  h->typeText("new");
  h->pressKey(engine::Key::Enter);
  EXPECT_EQ(prefs().getInt("Tut1", 0), 1);
  ASSERT_TRUE(h->runUntil([this] { return readyForTrace(); }, 1.4));
  h->typeText("we");
  h->pressKey(engine::Key::Enter);
  EXPECT_EQ(prefs().getInt("Tut1", 0), 2);
  h->runFor(2.0);
  EXPECT_FALSE(tut()->openStep());  // no second word shown after it was found
}

// --- Keyed tutorials -----------------------------------------------------------------------------

TEST_F(Tutorials, EachKeyedTutorialRunsOnceAndPutsItsButtonsBack) {
  struct Case {
    int shown;
    Step step;
    const char* key;
    engine::View* UIGameScreen::*button;
  };
  const Case cases[] = {
      {3, Step::HintSwap, "Tut2", &UIGameScreen::btnHint},
      {10, Step::CoinWords, "Tut3", nullptr},
      {21, Step::BullEyes, "TutBullEyes", &UIGameScreen::btnBull},
      {49, Step::Rocket, "TutRocket", &UIGameScreen::btnRocket},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TearDown();
    SetUp();
    bootAt(0, 1, 1, c.shown);
    ASSERT_TRUE(h->runUntil([&] { return isOpen(c.step); }, 1.0));
    EXPECT_TRUE(tut()->WaitsForConfirm());
    engine::View* button = c.button ? game.game->*c.button : nullptr;
    if (button) {
      EXPECT_TRUE(shown(button));
      EXPECT_EQ(button->sortingOrder(), TutorialController::kLiftOrder);
      EXPECT_FALSE(button->getComponent<engine::Button>()->interactable);
    } else {
      EXPECT_EQ(game.board->zone->sortingOrder(), TutorialController::kLiftLowOrder);
    }
    // The overlay holds the wheel: a trace does nothing.
    trace("EAT");
    EXPECT_FALSE(game.board->isChoosing);
    tapConfirm(c.step);
    EXPECT_EQ(prefs().getInt(c.key, 0), 1);
    EXPECT_FALSE(tut()->openStep());
    if (button) {
      EXPECT_TRUE(button->getComponent<engine::Button>()->interactable);
    }
    EXPECT_EQ(game.board->zone->sortingOrder(), 3);
    h->runFor(0.5);
    tut()->PlayTut(c.key);  // asked again: the key holds it
    EXPECT_FALSE(tut()->openStep());
  }
}

TEST_F(Tutorials, TheRatePromptComesAtLevelThirteenAndAfterTheBullseye) {
  int prompts = 0;
  prefs().setInt("TutBullEyes", 0);
  bootAt(0, 1, 1, 21);
  tut()->onRatePrompt = [&] { ++prompts; };
  tapConfirm(Step::BullEyes);
  EXPECT_EQ(prompts, 1);
  tut()->ShowRate();  // the board's call at level 13
  EXPECT_EQ(prompts, 2);
  prefs().setInt("Rate", 1);
  tut()->ShowRate();
  EXPECT_EQ(prompts, 2);
}

// The game's own wiring: the board's level-13 call opens the rate popup.
TEST_F(Tutorials, TheLevelThirteenCallOpensTheRatePopup) {
  bootAt(0, 1, 1, 13);
  auto shown = [this] {
    for (const auto& child : game.ui->view()->children())
      if (child->getComponent<PopupRate>() && child->activeInHierarchy() &&
          !child->isPendingDestroy())
        return true;
    return false;
  };
  tut()->ShowRate();
  h->runFor(0.5);
  EXPECT_TRUE(shown());
}

// --- Welcome coins -------------------------------------------------------------------------------

TEST_F(Tutorials, EitherWayOfClosingTheWelcomeGiftPays720Once) {
  enum class Close { Get, Exit, Enter, Escape };
  for (Close how : {Close::Get, Close::Exit, Close::Enter, Close::Escape}) {
    SCOPED_TRACE(static_cast<int>(how));
    TearDown();
    SetUp();
    prefs().setInt("Coin", 30);
    bootAt(0, 1, 1, 12);
    ASSERT_TRUE(h->runUntil([this] { return isOpen(Step::WelcomeCoins); }, 1.0));
    h->runFor(0.5);
    switch (how) {
      case Close::Get:
        h->tap(tut()->confirmButton(Step::WelcomeCoins));
        break;
      case Close::Exit:
        h->tap(tut()->btnExitTut4);
        break;
      case Close::Enter:
        h->pressKey(engine::Key::Enter);
        break;
      case Close::Escape:
        h->pressKey(engine::Key::Escape);
        break;
    }
    // Stored at once: closing the game during the shower loses nothing.
    EXPECT_EQ(prefs().getInt("Coin", 0), 30 + 720);
    EXPECT_EQ(prefs().getInt("Tut4", 0), 1);
    EXPECT_EQ(prefs().getInt(tutorial::kWelcomeCoinsPaid, 0), 1);
    // A second press while the coins fly pays nothing more.
    h->tap(tut()->confirmButton(Step::WelcomeCoins));
    h->pressKey(engine::Key::Enter);
    EXPECT_TRUE(game.board->isPlaying);  // Escape did not leave the level
    ASSERT_TRUE(h->runUntil([this] { return !tut()->openStep(); }, 2.0));
    h->runFor(1.0);
    EXPECT_EQ(played(SoundEffect::CollectibleArrives), TutorialController::kShowerCoins);
    EXPECT_EQ(prefs().getInt("Coin", 0), 30 + 720);
    EXPECT_EQ(game.ui->txtCoin->text(), "750");
  }
  // The gift's level again, in a new run: no second gift.
  reboot(0, 1, 1, 12);
  h->runFor(1.0);
  EXPECT_FALSE(tut()->openStep());
}

// --- Bonus words -------------------------------------------------------------------------------

TEST_F(Tutorials, OnlyTheFirstBonusWordOpensItsTutorialHalfASecondLater) {
  bootAt(0, 1, 1, 9);
  EXPECT_FALSE(shown(game.game->btnBonus));
  trace("SAT");
  // The button comes in with the word; the tutorial half a second later.
  ASSERT_TRUE(h->runUntil([this] { return shown(game.game->btnBonus); }, 1.0));
  h->runFor(0.4);
  EXPECT_FALSE(tut()->openStep());
  ASSERT_TRUE(h->runUntil([this] { return isOpen(Step::BonusWord); }, 0.2));
  EXPECT_EQ(game.game->btnBonus->sortingOrder(), TutorialController::kLiftOrder);
  tapConfirm(Step::BonusWord);
  EXPECT_EQ(prefs().getInt("TutBonusWord", 0), 1);

  ASSERT_TRUE(h->runUntil([this] { return readyForTrace(); }, 2.0));
  trace("ATE");
  h->runFor(1.0);
  EXPECT_EQ(game.board->play().bonusWords().size(), 2u);
  EXPECT_FALSE(tut()->openStep());
}

// --- The butterfly tip -------------------------------------------------------------------------

TEST_F(Tutorials, TheButterflyTipShowsEachTimeAndStoresNothing) {
  bootAt(0, 1, 1, 20);
  for (int round = 0; round < 2; ++round) {
    tut()->PlayTip3WordNoButter();
    ASSERT_TRUE(isOpen(Step::Tip3Word));
    EXPECT_EQ(game.board->zone->sortingOrder(), TutorialController::kLiftLowOrder);
    tapConfirm(Step::Tip3Word);
    EXPECT_FALSE(tut()->openStep());
    EXPECT_EQ(game.board->zone->sortingOrder(), 3);
    h->runFor(0.5);
  }
}

// --- Stores from before --------------------------------------------------------------------------

TEST(TutorialProgress, OldStoresAreMendedAndPaidOnce) {
  test::FreshGame fresh;
  engine::PrefsStore& store = engine::current().prefs;
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> keys;
    bool pays;
  };
  const Case cases[] = {
      {"past level 50, tutorials seen",
       {{"MaxLevel", 51}, {"Tut1", 2}, {"TutBullEyes", 1}, {"TutRocket", 1}, {"TutBonusWord", 1}},
       true},
      {"past the gift's level only", {{"MaxLevel", 13}, {"Tut1", 2}}, true},
      {"bonus words seen before the gift's level", {{"MaxLevel", 10}, {"TutBonusWord", 1}}, false},
      {"paid the new way", {{"MaxLevel", 30}, {"Tut4", 1}}, false},
      {"a newcomer", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.deleteAll();
    store.setInt("Coin", 5);
    for (const auto& [key, value] : c.keys) store.setInt(key, value);
    EXPECT_EQ(tutorial::MendOldProgress(store), c.pays);
    EXPECT_FALSE(tutorial::MendOldProgress(store));  // never twice
    EXPECT_EQ(store.getInt("Coin", 0), c.pays ? 725 : 5);
    const int maxLevel = store.getInt("MaxLevel", 1);
    EXPECT_EQ(store.getInt("Tut2", 0), maxLevel > 3 ? 1 : 0);
    EXPECT_EQ(store.getInt("Tut3", 0), maxLevel > 10 ? 1 : 0);
    EXPECT_EQ(store.getInt("TutBullEyes", 0), maxLevel > 21 ? 1 : 0);
    EXPECT_EQ(tutorial::WelcomeCoinsPaid(store), maxLevel > 12);
  }
}

TEST_F(Tutorials, AnOldStoreIsPaidOnItsNextStartOnce) {
  prefs().setInt("Coin", 40);
  prefs().setInt("TutBullEyes", 1);
  prefs().setInt("TutRocket", 1);
  prefs().setInt("TutBonusWord", 1);
  bootAt(1, 1, 0, 55);
  EXPECT_EQ(prefs().getInt("Coin", 0), 760);
  EXPECT_EQ(game.ui->txtCoin->text(), "760");
  EXPECT_FALSE(tut()->openStep());
  reboot(1, 1, 0, 55);
  EXPECT_EQ(prefs().getInt("Coin", 0), 760);
}

}  // namespace

// --- The daily puzzle
// ------------------------------------------------------------------------------

namespace {

// 15 June 2026, noon universal time, on a device in that zone.
const std::chrono::sys_seconds kJune15 =
    std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12};

class DailyTutorials : public Tutorials {
 protected:
  void SetUp() override {
    Tutorials::SetUp();
    const std::string fixtures = CW_TEST_FIXTURES;
    engine::current().resources.setRoots({fixtures + "/board", fixtures + "/daily"});
  }
  // A player who has just reached level 12 and got its gift, on the main screen.
  void bootToMain() {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    prefs().setInt("Tut4", 1);
    prefs().setInt("TutBonusWord", 1);
    pointAt(0, 1, 0, 12);
    h->load([&](engine::View& scene) {
      scene::GameSceneOptions options;
      options.clock = std::make_shared<daily::ManualClock>(kJune15);
      options.ads.reset();
      game = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
    });
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  }
};

TEST_F(DailyTutorials, TheDailyButtonThenOnlyTheFirstAnswerThenTheButterflies) {
  bootToMain();
  ASSERT_TRUE(h->runUntil([this] { return isOpen(Step::DailyMain); }, 3.0));
  EXPECT_EQ(game.ui->btnDailyPuz->sortingOrder(), TutorialController::kLiftOrder);
  h->runFor(0.5);
  h->tap(game.ui->btnPlay);  // under the overlay: nothing
  h->runFor(0.3);
  EXPECT_FALSE(game.board->isPlaying);
  h->tap(game.ui->btnDailyPuz);  // the button explained is the one pressed
  EXPECT_EQ(prefs().getInt("TutDailyPuzzleMain", 0), 1);
  ASSERT_TRUE(h->runUntil([this] { return game.board->isDailyPuzzle; }, 2.0));
  ASSERT_TRUE(waitPlayable());
  ASSERT_TRUE(h->runUntil([this] { return isOpen(Step::DailyGame1); }, 1.0));
  EXPECT_EQ(tut()->txtTutDailyGame1->text(),
            "Play the word <color=#EA20BC>SEAT</color> to collect a butterfly!");
  EXPECT_EQ(tut()->wordAsked(), "SEAT");

  // Another answer is refused while the first one is asked for.
  const int wrong = played(SoundEffect::WrongWord);
  trace("EAT");
  EXPECT_EQ(played(SoundEffect::WrongWord), wrong + 1);
  ASSERT_TRUE(h->runUntil([this] { return readyForTrace(); }, 2.0));
  h->typeText("seat");  // typed, as the dialog asks
  h->pressKey(engine::Key::Enter);
  EXPECT_EQ(prefs().getInt("TutDailyPuzzleGame1", 0), 1);
  EXPECT_FALSE(tut()->openStep());
  h->runFor(0.9);
  EXPECT_FALSE(tut()->openStep());
  ASSERT_TRUE(h->runUntil([this] { return isOpen(Step::DailyGame2); }, 0.2));
  h->pressKey(engine::Key::Enter);
  EXPECT_EQ(prefs().getInt("TutDailyPuzzleGame2", 0), 1);
  EXPECT_FALSE(tut()->openStep());
}

TEST_F(DailyTutorials, APopupAndTheDailyButtonsTutorialTakeTurns) {
  bootToMain();
  PopupDailyGift* gift = game.ui->popupDailyGift;
  ASSERT_TRUE(gift);
  ASSERT_FALSE(tut()->openStep());
  // The gift is up first: the tutorial's bubble waits until it has closed.
  game.ui->ShowDailyGift();
  ASSERT_TRUE(gift->isOpen());
  h->runFor(3.0);
  EXPECT_FALSE(tut()->openStep());
  gift->BtnCloseDailyGift();
  ASSERT_TRUE(h->runUntil([this] { return isOpen(Step::DailyMain); }, 2.0));

  // The bubble is up first: the gift waits until the player has done what it asks.
  game.ui->ShowDailyGift();
  h->runFor(0.5);
  EXPECT_FALSE(gift->isOpen());
  h->tap(game.ui->btnDailyPuz);
  EXPECT_TRUE(h->runUntil([gift] { return gift->isOpen(); }, 2.0));
}

TEST_F(DailyTutorials, TheButterflyTipFollowsTheThirdWordInARowWithoutIt) {
  for (const char* key : {"TutDailyPuzzleMain", "TutDailyPuzzleGame1", "TutDailyPuzzleGame2"})
    prefs().setInt(key, 1);
  bootToMain();
  h->runFor(1.2);
  h->tap(game.ui->btnDailyPuz);
  ASSERT_TRUE(h->runUntil([this] { return game.board->isDailyPuzzle; }, 2.0));
  ASSERT_TRUE(waitPlayable());
  int tips = 0;
  for (const char* word : {"EAT", "TEAS", "SEA"}) {
    ASSERT_TRUE(h->runUntil([this] { return readyForTrace() && !tut()->openStep(); }, 3.0));
    trace(word);
    if (h->runUntil([this] { return isOpen(Step::Tip3Word); }, 2.0)) {
      ++tips;
      h->runFor(0.5);
      h->pressKey(engine::Key::Enter);
    }
  }
  EXPECT_EQ(game.board->butterflyCollect, 0);
  EXPECT_EQ(tips, 1);  // after the third word only
}

}  // namespace
