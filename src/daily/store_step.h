#pragma once
// One logical step of daily progress: every daily step draws its boundary here, so that it lands
// in the store whole (one transaction) or not at all.
#include <utility>

#include "engine/prefs_store.h"

namespace daily {

template <typename Step>
void InOneStep(engine::PrefsStore& store, Step&& step) {
  store.step(std::forward<Step>(step));
}

}  // namespace daily
