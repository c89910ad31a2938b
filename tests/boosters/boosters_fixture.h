#pragma once
// A board with its booster and collectible views on the headless harness, over the small
// catalogue of tests/fixtures/boosters (group 0, member 1):
//   level 0 "cross"  3x3: SEA (H), SAT (VB, coins), ATE (V), TEE (H)
//   level 1 "seat"   4x3: SEAT (HB, coins), EAT (V), TEA (V)
//   level 2 "twelve" 2x12: twelve two-letter words, one per row
// The game screen carries the hint button and its rest anchor, the coin label and a coin
// counter to fly to; the screen controller has its notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/btn_char.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "board/tutorial_hooks.h"
#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/board_effects_scene.h"
#include "scene/board_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

// Counts the tip the board asks the tutorials for.
class CountingTutorial : public TutorialHooks {
 public:
  void PlayTip3WordNoButter() override { ++tips; }
  int tips = 0;
};

class BoostersTest : public ::testing::Test {
 protected:
  enum Level { kCross = 0, kSeat = 1, kTwelve = 2 };

  void SetUp() override {
    content_ = std::make_unique<test::FixtureContent>("boosters");
    ASSERT_FALSE(content_->fault()) << *content_->fault();
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    h = std::make_unique<test::Harness>([this](engine::View& scene) {
      engine::View* uiView = scene.addChild("UI");
      ui = uiView->addComponent<UIController>();
      ui->LetterWarning = uiView->addChild("LetterWarning");
      ui->txtLetterWarning = ui->LetterWarning->addComponent<engine::Text>();
      ui->BonusWordWarning = uiView->addChild("BonusWordWarning");
      engine::View* screen = scene.addChild("GameScreen");
      game = screen->addComponent<UIGameScreen>();
      engine::View* counter = screen->addChild("CoinCounter");
      counter->setLocalPosition(400, 860);
      ui->coinCounter = counter;
      game->txtCoin = counter->addComponent<engine::Text>();
      ui->txtCoin = game->txtCoin;
      game->posRightIn = screen->addChild("PosRightIn");
      game->posRightIn->setLocalPosition(420, 0);
      game->btnHint = screen->addChild("BtnHint");
      game->btnHint->setLocalPosition(420, -440);
      board = BuildBoardScene(*screen);
      effects = scene::BuildBoardEffects(*screen, board, ui, 1920);
    });
    board->tutorial = &tutorial;
    prefs().setInt("Tut1", 2);
    h->runFrames(2);
  }

  void TearDown() override {
    h.reset();
    engine::log::setSink(nullptr);
    content_.reset();
  }

  static engine::PrefsStore& prefs() { return engine::current().prefs; }

  // Opens a level (shown number 12: dark letters, bonus words allowed) and waits for tracing.
  // daily: the board runs as the daily puzzle, as the daily mode's loading will set it.
  void open(Level level, bool daily = false, int shown = 12) {
    // A fresh start, even when the last case ended its level before the end sequence ran out.
    prefs().setString("CellPlaying", "");
    prefs().setString("MapPlaying", "");
    reopen(level, daily, shown);
  }
  // Opens a level keeping what is stored about the level in play (its restore).
  void reopen(Level level, bool daily = false, int shown = 12) {
    board->LoadMap(0, 1, level, shown);
    model::LevelPointer pointer = board->play().pointer();
    pointer.daily = daily;
    board->RestorePlay().Open(pointer);
    if (daily) prefs().setInt("TutDailyPuzzleGame1", 1);
    h->runFor(0.35);
    board->ShowStartGame();
    ASSERT_TRUE(h->runUntil([this] { return board->isMapLoaded; }, 2.0));
  }

  Cell* at(int x, int y) const { return board->CellAt(x, y); }
  int hidden() const { return static_cast<int>(board->HiddenAnswerCells().size()); }
  // Shows letters as a booster would have, leaving `keep` cells hidden (the last ones in
  // lstCellAll's order).
  void revealAllBut(int keep) {
    std::vector<Cell*> cells = board->HiddenAnswerCells();
    for (size_t k = 0; k + static_cast<size_t>(keep) < cells.size(); ++k)
      cells[k]->SetCellPlaying(cells[k]->txtChar->text());
  }
  const InfoWord& word(const std::string& text) const {
    for (const InfoWord& w : board->play().answers())
      if (w.word == text) return w;
    ADD_FAILURE() << "no answer " << text;
    return board->play().answers().front();
  }
  bool locked() const { return board->isHint && board->isBull && board->isRocket; }
  bool unlocked() const { return !board->isHint && !board->isBull && !board->isRocket; }

  void trace(const std::string& w) {
    h->press(board->FindBtnChar(w[0])->view());
    for (size_t i = 1; i < w.size(); ++i) h->enter(board->FindBtnChar(w[i])->view());
    h->release();
  }
  void traceAndSettle(const std::string& w) {
    trace(w);
    h->runFor(1.6);
  }
  int coins() const { return prefs().getInt("Coin", 0); }
  // Squares whose coin is still unpaid (a reveal pays them in its own step).
  int coinSquares() const {
    int n = 0;
    for (const Cell* c : board->lstCellAll) n += c->isCoin ? 1 : 0;
    return n;
  }

  std::unique_ptr<test::Harness> h;
  MapManager* board = nullptr;
  UIController* ui = nullptr;
  UIGameScreen* game = nullptr;
  scene::BoardEffectsScene effects;
  CountingTutorial tutorial;

 private:
  std::unique_ptr<test::FixtureContent> content_;
};
