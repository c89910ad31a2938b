#include "framework/game/game_ads.h"

#include <utility>

namespace {

GameAds::Interstitial& interstitial() {
  static GameAds::Interstitial slot;
  return slot;
}
std::string& reasonSlot() {
  static std::string s;
  return s;
}
std::string& placementSlot() {
  static std::string s;
  return s;
}

}  // namespace

bool GameAds::ShowFull(const std::string& reason, const std::string& placement, Callback callBack) {
  reasonSlot() = reason;
  placementSlot() = placement;
  if (interstitial() && callBack && interstitial()(callBack)) return true;
  if (callBack) callBack();
  return false;
}

void GameAds::SetInterstitial(Interstitial shown) { interstitial() = std::move(shown); }

const std::string& GameAds::lastReason() { return reasonSlot(); }
const std::string& GameAds::lastPlacement() { return placementSlot(); }
