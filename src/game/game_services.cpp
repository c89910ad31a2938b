/*
 * Wires the services together, starts them in order and passes pause, consent and the analytics
 * switch on to them. Without consent, Start holds the remote fetch, and ConsentGiven later
 * releases both the tracking and that fetch.
 */
#include "game/game_services.h"

#include <algorithm>
#include <vector>

#include "framework/analytics/attribution_analytics.h"
#include "framework/analytics/event_analytics.h"

namespace {

// No folder gives an empty list, not a list holding an empty path.
std::vector<std::filesystem::path> foldersOf(const TrackingSetup& tracking) {
  if (tracking.folder.empty()) return {};
  return {tracking.folder};
}

}  // namespace

GameServices::GameServices(GameServicesSetup setup)
    : cloud(foldersOf(setup.tracking)),
      push(cloud, pushTokens),
      tracking(setup.tracking, cloud, &push),
      adsTracker(tracking),
      remoteConfigBackend(setup.remoteConfigUrl),
      remoteConfig(cloud, remoteConfigBackend, &tracking),
      saveAnalyticsEnabled_(std::move(setup.saveAnalyticsEnabled)) {}

GameServices::~GameServices() = default;

void GameServices::Start(bool consented) {
  push.Start();
  tracking.Start();
  // The hold must come before Start, which would otherwise begin the fetch.
  if (!consented) remoteConfig.HoldFetch();
  remoteConfig.Start();
}

void GameServices::ConsentGiven() {
  tracking.Release();
  remoteConfig.ReleaseFetch();
}

void GameServices::ApplicationPause(bool paused) {
  tracking.ApplicationOnPause(paused);
  remoteConfig.OnApplicationPause(paused);
}

void GameServices::SetAnalyticsEnabled(bool enabled) {
  tracking.SetEnabled(enabled);
  if (saveAnalyticsEnabled_) saveAnalyticsEnabled_(enabled);
}

bool GameServices::FlushEvents(std::chrono::milliseconds limit) {
  // One deadline covers all the logs: with a limit of 500 ms, a first flush that takes 300 leaves
  // 200 for the next.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto flushLog = [&](sdk::EventLog* log) {
    if (!log) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return log->flush(std::max(left, std::chrono::milliseconds(0)));
  };
  // The &= does not short-circuit, so after one log fails the rest are still flushed, if need be
  // with a zero wait.
  bool all = true;
  for (auto& sink : tracking.Analytics)
    if (auto* events = dynamic_cast<EventAnalytics*>(sink.get())) all &= flushLog(events->Log());
  for (auto& sink : tracking.LimitedAnalytics)
    if (auto* attribution = dynamic_cast<AttributionAnalytics*>(sink.get()))
      all &= flushLog(attribution->Service().log());
  return all;
}
