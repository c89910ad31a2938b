#pragma once
// What the board needs from the world around it: the balance, the notices, the screens'
// buttons it slides or aims at, the level list and the end of a level. The screen controller
// implements it; board tests use a recording one. Every operation has a quiet default (no
// screens: nothing to show, no view to aim at), so a host overrides what it has.
//
// The board finds its host in the game context (GameContext::boardHost); with none it uses the
// defaults.
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Image;
class View;
}  // namespace engine
namespace daily {
struct DailyResult;
}  // namespace daily

class BoardHost {
 public:
  virtual ~BoardHost() = default;

  // --- Balance and stock -----------------------------------------------------------------
  // The stored balance shown again (coin-word coins were paid into it).
  virtual void ShowBalance() {}
  // The balance and the bull's-eye stock by delta, with their displays.
  virtual void ChangeCoins(int /*delta*/) {}
  virtual void ChangeBullseyeStock(int /*delta*/) {}
  // Where a paid coin flies to; null when nothing shows the balance.
  virtual engine::View* CoinTarget() { return nullptr; }

  // --- Notices and tips ------------------------------------------------------------------
  virtual void ShowLetterWarning(const std::string& /*letters*/) {}
  virtual void ShowBonusWordWarning() {}
  virtual void ShowTip(const std::string& /*text*/) {}
  virtual void HideTip() {}
  // Whether a tip can be shown at all (a game screen with its tip is there).
  virtual bool HasTip() { return false; }
  // The player tapped a found answer: its definition (several words: the crossing answers
  // through the tapped square, in that order).
  virtual void ShowDefinitions(const std::vector<std::string>& /*words*/) {}

  // --- The game screen's views -----------------------------------------------------------
  // The wheel's backdrop disc and its colour from level 9 on; null / the fallback without one.
  virtual engine::Image* WheelDisc() { return nullptr; }
  virtual engine::Color WheelDiscColor(engine::Color fallback) { return fallback; }
  virtual engine::View* BonusListButton() { return nullptr; }
  virtual engine::View* BullseyeButton() { return nullptr; }
  virtual engine::View* RocketButton() { return nullptr; }
  // Where a bonus word flies to; null: the board's own bonus button.
  virtual engine::View* BonusWordTarget() { return nullptr; }
  virtual void SetBonusCount(int /*count*/) {}
  // The view the rocket's launcher and shots fly over; null: the board's own.
  virtual engine::View* EffectsLayer() { return nullptr; }
  // The screen's background, faded when the player leaves; null: leave at once.
  virtual engine::Image* ScreenBackground() { return nullptr; }

  // --- Button slides ---------------------------------------------------------------------
  // The level's controls leave at its end; the bonus-word button too when asked.
  virtual void SlideControlsOut(bool /*bonusButtonToo*/) {}
  virtual void SlideBonusButtonIn() {}
  virtual void SlideBackButtonOut(bool /*daily*/) {}
  virtual void HideDailyProgress() {}
  // The daily butterfly bar is shown and slides in (the daily grid is being shown).
  virtual void ShowDailyProgress() {}
  // The idle hint nudge: the hint button back at rest, or shaken (false: no hint button).
  virtual void RestHintButton() {}
  virtual bool NudgeHintButton() { return false; }

  // --- Flow ------------------------------------------------------------------------------
  // A letter shuffle started or ended.
  virtual void SetSwapping(bool /*on*/) {}
  // A bull's-eye shot has landed; false: the board closes the mode itself.
  virtual bool CloseBullseyeMode() { return false; }
  // A level was solved and its outcome stored: the level list refreshes, the complete screen
  // follows.
  virtual void LevelCompleted() {}
  // The daily puzzle was solved and its result settled in the store in one step: the result
  // screen plays it.
  virtual void DailyCompleted(const daily::DailyResult& /*result*/) {}
  // The player left the level (the back arrow) and the board has cleared away.
  virtual void LeftLevel(bool /*daily*/) {}
};

// The current game's host, or the quiet defaults when no screens are there.
BoardHost& CurrentBoardHost();
