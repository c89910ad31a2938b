#pragma once
// One logical step of daily progress. The store commits each write as it comes; every daily
// step draws its boundary here, so that when the store can group writes into one transaction,
// wrapping this one call makes each step land whole or not at all.
#include <utility>

#include "engine/prefs_store.h"

namespace daily {

template <typename Step>
void InOneStep(engine::PrefsStore& /*store*/, Step&& step) {
  std::forward<Step>(step)();
}

}  // namespace daily
