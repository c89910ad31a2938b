/*
 * Copies the ad layer's text parameters into the router's own type and passes each call straight
 * on to the tracking manager. Nothing is stored here; only an offer-wall claim has a value
 * converted on the way.
 */
#include "game/game_ads_tracker.h"

#include <charconv>
#include <cstdint>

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
  EventParams params = paramsOf(args);
  // The claimed credits are a whole number.
  if (name == "ADS_OFFERWALL_CLAIM")
    for (const auto& [key, value] : args) {
      int64_t total = 0;
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), total);
      // The whole text must parse: "120" goes on as the number 120, while "12.5", an empty text or
      // an overflowing one keeps the text already copied.
      if (key == "value" && ec == std::errc() && end == value.data() + value.size())
        params.set(key, total);
    }
  tracking_.TrackEvent(name, params);
}
