#pragma once
// The board's calls into the tutorials. Without tutorial screens the board calls this default,
// which does nothing except mark the bonus-word, bull's-eye and rocket tutorials as seen (so
// their buttons stay on the game screen from then on). The first-level word gate ("NEW", then
// "WE") lives in the board and works without any screen.
#include <string_view>

class TutorialHooks {
 public:
  virtual ~TutorialHooks() = default;

  // The wheel is set up on shown level 1 (the first tutorial checks "Tut1" itself).
  virtual void PlayTutFirstLevel() {}
  // First-level hand: paused on every letter added or removed, continued after a rejected or
  // too short word, stopped when the tutorial word is found.
  virtual void PauseStep1() {}
  virtual void PauseStep2() {}
  virtual void ContinueStep1() {}
  virtual void ContinueStep2() {}
  virtual void StopStep1() {}
  virtual void StopStep2() {}
  // The first bonus word ever was found.
  virtual void PlayTutBonusWord();
  // A keyed tutorial whose key is still 0: "Tut2", "Tut3", "Tut4", "TutRocket", "TutBullEyes",
  // "TutDailyPuzzleGame1".
  virtual void PlayTut(std::string_view key);
  // The daily puzzle's first tutorial word was traced. Without a tutorial screen this marks
  // "TutDailyPuzzleGame1" done, so every answer counts from the next word on.
  virtual void AdvanceDailyTutorial();
  // The rate prompt of level 13 ("Rate" is 0).
  virtual void ShowRate() {}
  // Daily puzzle: three or more answered words in a row without the butterfly.
  virtual void PlayTip3WordNoButter() {}

  // The instance the board uses when none was set.
  static TutorialHooks& none();
};
