#pragma once
// The player's stored keys, as the game reads and writes them.
#include "engine/engine_context.h"
#include "engine/prefs_store.h"

inline engine::PrefsStore& prefs() { return engine::current().prefs; }
