#include "game/game_ads_tracker.h"

#include "framework/analytics/tracking_manager.h"

namespace {

EventParams paramsOf(const AdsParams& args) {
  EventParams params;
  for (const auto& [key, value] : args) params.set(key, value);
  return params;
}

}  // namespace

void GameAdsTracker::TrackAdsReady(AdsType type, const AdsParams& args) {
  tracking_.TrackAdsReady(type, paramsOf(args));
}

void GameAdsTracker::TrackAdsView(AdsType type, const AdsParams& args) {
  tracking_.TrackAdsView(type, paramsOf(args));
}

void GameAdsTracker::TrackAdsClick(AdsType type) { tracking_.TrackAdsClick(type); }

void GameAdsTracker::TrackEvent(const std::string& name, const AdsParams& args) {
  tracking_.TrackEvent(name, paramsOf(args));
}
