#pragma once
// The analytics router. It owns the sinks: `Analytics` receive every event, `LimitedAnalytics`
// (attribution) only the limited ones. Every tracked event first runs through the custom rules
// that the remote configuration delivers, each match being sent as a limited event of its own;
// then the attribution id is added and the event goes to every sink. The caller's parameters
// are never changed: the router works on its own copy.
//
// With analytics switched off no sink exists, so nothing is recorded or sent (a queue left by an
// earlier run stays on disk untouched). Main thread only.
//
// Index: set-up and sinks | events | limited events and rules | ad events | fixed events.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/analytics/ads_type.h"
#include "framework/analytics/custom_rule_event.h"
#include "framework/analytics/event_params.h"
#include "framework/analytics/i_analytic.h"

class CloudServices;
class PushMessaging;

struct TrackingSetup {
  bool enabled = true;           // the "analyticsEnabled" setting
  std::filesystem::path folder;  // where the sinks keep their files and queues
  std::string eventsUrl;         // where the event log POSTs (empty: file only)
  std::string attributionUrl;    // where the attribution service POSTs (empty: file only)
  std::string attributionKey;    // both from the settings; the sink stays off without them
  std::string attributionAppId;
  // Until Release(): the sinks keep their events in memory (nothing written, nothing sent).
  bool held = false;
};

class TrackingManager {
 public:
  TrackingManager(TrackingSetup setup, CloudServices& cloud, PushMessaging* push);
  virtual ~TrackingManager();
  TrackingManager(const TrackingManager&) = delete;
  TrackingManager& operator=(const TrackingManager&) = delete;

  // [set-up and sinks]
  // When the component starts.
  void Start() { InitTracking(); }
  // The privacy notice was accepted: the events kept so far are written and sent, and so is
  // every later one.
  void Release();
  virtual void InitTracking();
  // The developer key and app id come from the settings; nothing is built into the program.
  virtual std::string AttributionKey() const { return setup_.attributionKey; }
  virtual std::string AttributionAppId() const { return setup_.attributionAppId; }
  bool Enabled() const { return setup_.enabled; }
  // Off: the sinks go away at once. On again: they start afresh.
  void SetEnabled(bool enabled);
  void ApplicationOnPause(bool paused);

  // [events]
  void TrackEvent(const std::string& name);
  void TrackEvent(const std::string& name, const EventParams& parameters);
  // key, value, key, value ... (an odd last key is sent with an empty value). A span, so that a
  // braced list of pairs always means the parameter map.
  void TrackEvent(const std::string& name, std::span<const std::string> flatList);
  void TrackEvent(const std::string& name, const std::string& key, AnalyticsValue value);

  // [limited events and rules]
  void TrackLimitedEvent(const std::string& name);
  void TrackLimitedEvent(const std::string& name, const EventParams& parameters);
  // Replaces the rule table from its remote text; dropped rules are logged on one line.
  virtual void UpdateCustomRuleData(const std::string& text);

  // [ad events]
  virtual void TrackAdsReady(AdsType type, const EventParams& args);
  virtual void TrackAdsView(AdsType type, const EventParams& args);
  virtual void TrackAdsClick(AdsType type);

  // [fixed events] each merges `extra` into its parameters.
  virtual void TrackMenuActiveTime(const std::string& menuName, double time,
                                   const EventParams& extra = {});
  virtual void TrackTutorialBegin(const EventParams& extra = {});
  virtual void TrackTutorialComplete(const EventParams& extra = {});
  virtual void TrackLevelUp(const std::string& character, int64_t level,
                            const EventParams& extra = {});
  virtual void TrackPostScore(const std::string& character, int64_t level, int64_t score,
                              const EventParams& extra = {});
  virtual void TrackEarnVirtualCurrency(const std::string& type, int64_t amount,
                                        const std::string& reason, const EventParams& extra = {});
  virtual void TrackSpendVirtualCurrency(const std::string& type, int64_t amount,
                                         const std::string& itemName,
                                         const EventParams& extra = {});
  virtual void TrackSelectContent(const std::string& contentType, const std::string& itemId,
                                  const EventParams& extra = {});

  std::vector<std::unique_ptr<IAnalytic>> Analytics;
  std::vector<std::unique_ptr<IAnalytic>> LimitedAnalytics;
  CustomRuleTable attributionCustomEventList;
  std::optional<std::string> AttributionID;
  std::optional<EventParams> mRewardAdsTrackingCacheData;

 protected:
  const TrackingSetup& Setup() const { return setup_; }

 private:
  void TrackCustomRuleLimitedEvent(const std::string& name, const EventParams& parameters);

  TrackingSetup setup_;
  CloudServices& cloud_;
  PushMessaging* push_;
};
