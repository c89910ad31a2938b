#include "board/tutorial_hooks.h"

#include "engine/prefs_store.h"

void TutorialHooks::PlayTutBonusWord() { engine::PrefsStore::instance().setInt("TutBonusWord", 1); }

TutorialHooks& TutorialHooks::none() {
  static TutorialHooks hooks;
  return hooks;
}
