/*
 * Records each request's reason and placement in the current GameContext, then offers the callback
 * to the installed interstitial and runs it at once when the offer is refused.
 */
#include "framework/game/game_ads.h"

#include <utility>

#include "game/game_context.h"

namespace {

GameAds::Interstitial& interstitial() { return GameContext::current().interstitial; }
std::string& reasonSlot() { return GameContext::current().adsLastReason; }
std::string& placementSlot() { return GameContext::current().adsLastPlacement; }

}  // namespace

bool GameAds::ShowFull(const std::string& reason, const std::string& placement, Callback callBack) {
  reasonSlot() = reason;
  placementSlot() = placement;
  // An empty callback skips the interstitial altogether, so nothing is shown and the result is
  // false.
  if (interstitial() && callBack && interstitial()(callBack)) return true;
  if (callBack) callBack();
  return false;
}

void GameAds::SetInterstitial(Interstitial shown) { interstitial() = std::move(shown); }

const std::string& GameAds::lastReason() { return reasonSlot(); }
const std::string& GameAds::lastPlacement() { return placementSlot(); }
