#pragma once
// For the preference store's back-ends: the log line when saving stops or starts working.
#include <string>

#include "engine/prefs_store.h"

namespace engine {

// One log line each time the state of saving changes, never one per write; `current` becomes
// `now`. `why` says what failed (unused once saving works again).
void reportSaveChange(SaveProblem& current, SaveProblem now, const std::string& why);

}  // namespace engine
