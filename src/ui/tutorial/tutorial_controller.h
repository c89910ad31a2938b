#pragma once
// The first-time explanations: the two guided words of level 1, the hint and shuffle buttons,
// coin words, the welcome coins, bonus words, the bull's-eye and the rocket, the daily button
// and the daily puzzle with its butterflies. Each one dims the screen with an overlay, lifts
// the element it explains above it, pops up a dialog and, once the player confirms or does
// what is asked, puts everything back and records that it was shown.
//
// Implementation files:
//   tutorial_controller.cpp  steps (open, close, lifting), the keyed tutorials, keyboard
//   tutorial_first_level.cpp the hand of level 1 (its gesture, pauses, the two words)
//   tutorial_daily.cpp       the daily button, the daily puzzle and the butterfly tip
//   welcome_coins.cpp        the welcome gift and its coin shower
//   tutorial_progress.cpp    stores from before the tutorials existed (the welcome coins once)
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "board/tutorial_hooks.h"
#include "engine/behaviour.h"

namespace engine {
class Image;
class LineRenderer;
class Text;
class View;
}  // namespace engine

class TutorialController : public engine::Behaviour, public TutorialHooks {
 public:
  enum class Step {
    FirstWord1,
    FirstWord2,
    HintSwap,
    CoinWords,
    WelcomeCoins,
    BullEyes,
    Rocket,
    BonusWord,
    DailyMain,
    DailyGame1,
    DailyGame2,
    DailyScreen,
    Tip3Word,
    Count
  };
  static constexpr size_t kStepCount = static_cast<size_t>(Step::Count);

  // Drawing orders: the overlay dims everything of the screens and their popups; what a step
  // explains is lifted just above it, the dialogs and the hand above that.
  static constexpr int kOverlayOrder = 31;
  static constexpr int kLiftLowOrder = 32;  // the grid, the wheel's tray
  static constexpr int kLiftOrder = 33;     // trace lines, letters, buttons, the traced word
  static constexpr int kLiftTopOrder = 34;  // the flying found word, butterflies
  static constexpr int kPanelOrder = 36;    // above the loading screen that gives way to level 1

  static constexpr int kWelcomeCoins = 720;
  static constexpr int kShowerCoins = 24;

  // The one in the current game context; null while there is none.

  void awake() override;
  void start() override;
  void update() override;
  // It only follows the board (see update()), so it never asks for frames of its own.
  bool isAnimating() const override { return false; }
  void onDestroy() override;

  // --- What the board calls -------------------------------------------------------------
  void PlayTutFirstLevel() override { PlayTut1(); }
  void PauseStep1() override;
  void PauseStep2() override;
  void ContinueStep1() override;
  void ContinueStep2() override;
  void StopStep1() override;
  void StopStep2() override;
  void PlayTutBonusWord() override;
  void PlayTut(std::string_view key) override;
  void AdvanceDailyTutorial() override { BtnGetTuttDailyPuzzleGame1(); }
  void ShowRate() override;
  void PlayTip3WordNoButter() override;

  // --- Entry operations -----------------------------------------------------------------
  void PlayTut1();  // word 1 while "Tut1" is 0, word 2 while it is 1
  void PlayTut2();
  void PlayTut3();
  void PlayTut4();
  void PlayTutRocket();
  void PlayTutBullEyes();
  void PlayTutDailyPuzzleMain();
  void PlayTutDailyPuzzleGame1();
  void PlayTutDailyPuzzleGame2();
  void PlayTutDailyPuzzleScreen1();

  // --- Confirms (the dialogs' buttons) --------------------------------------------------
  void BtnGetTut2Click();
  void BtnGetTut3Click();
  void BtnGetTut4Click();   // get: sound 32, then the gift
  void BtnExitTut4Click();  // close: sound 19, then the same gift
  void BtnGetTutRocketClick();
  void BtnGetTutBonusWord();
  void BtnGetTutBullEyes();
  void BtnGeTuttDailyPuzzleMain();  // run by the main screen's daily button
  void BtnGetTuttDailyPuzzleGame1();
  void BtnGetTuttDailyPuzzleGame2();
  void BtnGetTuttDailyPuzzleScreen1();
  void BtnGetTip3WordNoButter();

  // --- Keyboard and the bot -------------------------------------------------------------
  // The step on screen, if any (a closing one no longer counts).
  std::optional<Step> openStep() const { return open_; }
  // A dialog waits for its confirm: the screen below takes neither pointer nor letters.
  bool WaitsForConfirm() const;
  // Enter, Space or Escape on such a dialog: its confirm (the welcome coins' close for
  // Escape). False when no dialog waits.
  bool KeyConfirm(bool escape);
  // The word a hand or the daily dialog asks for ("" when none): typing it counts.
  std::string_view wordAsked() const;
  // The confirm button of a step's dialog (null for steps done by tracing).
  engine::View* confirmButton(Step step) const;
  // Tutorials finished in this run.
  int completedThisRun() const { return completed_; }

  // The rate prompt, at its two moments (level 13's grid, after the bull's-eye tutorial) while
  // "Rate" is 0; unset: nothing.
  std::function<void()> onRatePrompt;

  // --- Views (wired by the scene) -------------------------------------------------------
  std::array<engine::View*, kStepCount> lstStep{};  // each panel's first child is its dialog
  std::array<engine::View*, kStepCount> btnConfirm{};
  engine::View* btnExitTut4 = nullptr;
  engine::View* hand = nullptr;
  engine::LineRenderer* line = nullptr;   // guide of word 1
  engine::LineRenderer* line2 = nullptr;  // guide of word 2
  engine::Image* blackPanel = nullptr;    // the overlay
  engine::Text* txtTutDailyGame1 = nullptr;
  engine::View* groupEffCoin = nullptr;  // flying coins of the welcome gift
  engine::View* effCoin = nullptr;       // their template
  engine::View* btnBonus = nullptr;
  engine::View* btnHint = nullptr;
  engine::View* btnBull = nullptr;
  engine::View* btnRocket = nullptr;
  engine::View* btnSwap = nullptr;
  engine::View* btnDailyPuzzle = nullptr;
  engine::View* coinCounter = nullptr;  // lifted while the welcome coins fly to it
  // The board's layers: the grid, the wheel's tray, its letters, the trace lines, the traced
  // word and the found word's flying letters.
  engine::View* boardCell = nullptr;
  engine::View* circleTray = nullptr;
  engine::View* circle = nullptr;
  engine::View* traceLine = nullptr;
  engine::View* traceLine2 = nullptr;
  engine::View* boardAnswer = nullptr;
  engine::View* txtDone = nullptr;

  bool isPauseStep1 = false;
  bool isPauseStep2 = false;

 private:
  // tutorial_controller.cpp
  void OpenStep(Step step);
  void CloseStep(Step step, std::function<void()> then = {});
  void Finish(Step step);  // counts the tutorial done in this run
  void Lift(engine::View* v, int order, bool keepPressable = false);
  void PutBack(engine::View* v);
  void PutBackAll();
  void LiftBoardForTracing();
  void FocusGrid(bool coinWord);
  void UnfocusGrid();
  void SetKey(std::string_view key, int value);
  bool BoardInPlay() const;
  // A bubble never opens over a popup: while one is up, `open` waits in the screen
  // controller's queue. True when it waits.
  bool WaitForClearScreen(std::string key, std::function<void()> open);
  // tutorial_first_level.cpp
  engine::Routine HandStep1();
  engine::Routine HandStep2();
  engine::Routine HandGesture(std::string word);
  void StartHand(int word);
  void StopHand();
  void ShowGuide(engine::LineRenderer* guide, std::string_view word);
  void StopFirstStep(int word);
  // welcome_coins.cpp
  void TakeWelcomeCoins();
  engine::Routine CoinShower();

  std::optional<Step> open_;
  std::map<engine::View*, std::optional<int>> lifted_;  // lifted view -> its own order
  std::map<engine::View*, bool> disabled_;              // lifted button -> was pressable
  int firstWord_ = 0;  // the level-1 word whose hand is shown (1 or 2; 0 none)
  engine::RoutineHandle handRoutine_{};
  int completed_ = 0;
  bool showering_ = false;
};
