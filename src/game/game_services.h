#pragma once
// The services the game runs with: the cloud start-up, push messaging, the analytics router
// with the game's events and counters, and the remote configuration. The game context owns one;
// the members are built in the order they depend on each other and go in reverse.
#include <chrono>
#include <functional>
#include <string>

#include "framework/analytics/cloud_services.h"
#include "framework/analytics/push_messaging.h"
#include "game/game_ads_tracker.h"
#include "game/game_remote_config.h"
#include "game/game_tracking.h"
#include "sdk/analytics/push_token_holder.h"
#include "sdk/analytics/remote_config_backend.h"

struct GameServicesSetup {
  TrackingSetup tracking;       // the switch, the folder, the addresses and the attribution account
  std::string remoteConfigUrl;  // empty: every fetch fails ("no address set")
  // Keeps the player's analytics switch for the next start (the settings file); null: for
  // this run only.
  std::function<void(bool)> saveAnalyticsEnabled;
};

class GameServices {
 public:
  explicit GameServices(GameServicesSetup setup = {});
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  // When the scene starts: push messaging, the sinks, then the first fetch. Without consent
  // the sinks keep their events in memory and the fetch waits, until ConsentGiven().
  void Start(bool consented = true);
  void ConsentGiven();
  // The window was hidden (true) or shown again (false).
  void ApplicationPause(bool paused);
  // The settings popup's switch: applied at once and kept for the next start.
  void SetAnalyticsEnabled(bool enabled);
  // Waits, at most `limit`, until every event recorded so far is written and, with an upload
  // address, delivered. False when time ran out.
  bool FlushEvents(std::chrono::milliseconds limit);

  sdk::PushTokenHolder pushTokens;
  CloudServices cloud;
  PushMessaging push;
  GameTracking tracking;
  GameAdsTracker adsTracker;  // the ad layer's Tracker
  sdk::RemoteConfigBackend remoteConfigBackend;
  GameRemoteConfig remoteConfig;

 private:
  std::function<void(bool)> saveAnalyticsEnabled_;
};
