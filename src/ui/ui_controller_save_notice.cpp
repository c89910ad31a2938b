// The notice that progress cannot be saved (a full disk, a read-only data folder): shown in the
// game's notice style once per kind of problem, not per write, and only where it can be seen;
// the game keeps playing with its progress in memory while the store retries.
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/game_prefs.h"
#include "ui/ui_controller.h"

void UIController::CheckSaveProblem() {
  const engine::SaveProblem problem = prefs().saveProblem();
  if (problem == engine::SaveProblem::None) return;
  const unsigned bit = 1u << static_cast<unsigned>(problem);
  if ((saveNoticesShown_ & bit) != 0) return;
  if (!LetterWarning || !LetterWarning->activeInHierarchy()) return;  // told once it can be seen
  saveNoticesShown_ |= bit;
  if (txtLetterWarning) txtLetterWarning->setText(std::string(engine::saveProblemNotice(problem)));
  slideNotice(LetterWarning);
}
