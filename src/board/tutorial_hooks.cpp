#include "board/tutorial_hooks.h"

#include "engine/engine_context.h"
#include "engine/prefs_store.h"

void TutorialHooks::PlayTutBonusWord() { engine::current().prefs.setInt("TutBonusWord", 1); }

// The booster tutorials' keys also keep their buttons on the game screen; with no tutorial
// screen to finish, seeing the button once counts as done.
void TutorialHooks::PlayTut(std::string_view key) {
  if (key == "TutRocket" || key == "TutBullEyes") engine::current().prefs.setInt(key, 1);
}

void TutorialHooks::AdvanceDailyTutorial() {
  engine::current().prefs.setInt("TutDailyPuzzleGame1", 1);
}

TutorialHooks& TutorialHooks::none() {
  static TutorialHooks hooks;
  return hooks;
}
