#pragma once
// The bot follows the tutorials as a player would: whenever a tutorial's dialog waits for its
// confirm, it taps the dialog's button after a moment's reading (the welcome gift's get), and
// it traces the word a tutorial's hand shows before anything else. The main screen's daily
// button explains itself and is confirmed by pressing it, which the bot does on its way to
// the daily puzzle or, when the button would open no puzzle, after a moment (closing the
// calendar again if the button opened it). It never writes game state.
#include <optional>
#include <string>

#include "bot/autoplay_scene.h"
#include "engine/routine.h"

namespace autoplay {

// Runs for the whole run beside the bot's play: confirms each dialog as it comes. For a
// picture at game time `holdAt`, a dialog that comes up shortly before stays until just after.
engine::Routine ConfirmTutorials(Scene scene, std::optional<double> holdAt);
// A tutorial's dialog covers the board (the bot waits rather than trace into the overlay).
bool TutorialWaits();
// The word a tutorial asks to trace now, or "".
std::string TutorialWord();
// Tutorials completed in this run.
int TutorialsCompleted();

}  // namespace autoplay
