#include "ui/tutorial/tutorial_progress.h"

#include <utility>

#include "engine/prefs_store.h"
#include "ui/tutorial/tutorial_controller.h"

namespace tutorial {
namespace {

// The keyed tutorials of fixed levels, with the shown level each one runs on.
constexpr std::pair<std::string_view, int> kLevelTutorials[] = {
    {"Tut2", 3}, {"Tut3", 10}, {"TutBullEyes", 21}, {"TutRocket", 49}};

}  // namespace

bool WelcomeCoinsPaid(const engine::PrefsStore& store) {
  // "Tut4" is only ever set with the gift, so either one says it was paid.
  return store.getInt(kWelcomeCoinsPaid, 0) == 1 || store.getInt("Tut4", 0) == 1;
}

bool PayWelcomeCoins(engine::PrefsStore& store, int coins) {
  if (WelcomeCoinsPaid(store)) {
    if (store.getInt(kWelcomeCoinsPaid, 0) != 1) store.setInt(kWelcomeCoinsPaid, 1);
    return false;
  }
  store.step([&] {
    store.addInt("Coin", coins);
    store.setInt("Tut4", 1);
    store.setInt(kWelcomeCoinsPaid, 1);
  });
  return true;
}

bool MendOldProgress(engine::PrefsStore& store) {
  const int maxLevel = store.getInt("MaxLevel", 1);
  const bool oldKind = maxLevel > kWelcomeCoinsLevel || store.getInt("TutBullEyes", 0) == 1 ||
                       store.getInt("TutRocket", 0) == 1;
  bool paid = false;
  store.step([&] {
    if (oldKind) paid = PayWelcomeCoins(store, TutorialController::kWelcomeCoins);
    if (paid) {
      // Such a player has long used the daily button, and has played a daily puzzle when its
      // first tutorial is marked.
      store.setInt("TutDailyPuzzleMain", 1);
      if (store.getInt("TutDailyPuzzleGame1", 0) == 1) store.setInt("TutDailyPuzzleGame2", 1);
    }
    for (const auto& [key, level] : kLevelTutorials)
      if (maxLevel > level && store.getInt(key, 0) == 0) store.setInt(key, 1);
  });
  return paid;
}

}  // namespace tutorial
