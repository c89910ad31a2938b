/*
 * Routes game events to two groups of sinks: Analytics receives the ordinary events,
 * LimitedAnalytics the few meant for attribution. InitTracking builds both groups and must run
 * before events can reach a sink. The TrackEvent overloads and the fixed events end in the
 * EventParams overload, which first runs the custom rules and then sends the event on, with the
 * attribution id when there is one. UpdateCustomRuleData replaces the rule table that those calls
 * consult.
 */
#include "framework/analytics/tracking_manager.h"

#include "engine/device_info.h"
#include "engine/log.h"
#include "framework/analytics/attribution_analytics.h"
#include "framework/analytics/event_analytics.h"

TrackingManager::TrackingManager(TrackingSetup setup, CloudServices& cloud, PushMessaging* push)
    : setup_(std::move(setup)), cloud_(cloud), push_(push) {}

TrackingManager::~TrackingManager() = default;

// [set-up and sinks]

void TrackingManager::InitTracking() {
  // Clearing comes before the enabled test, so switching tracking off also destroys the existing
  // sinks and forgets the id.
  AttributionID.reset();
  Analytics.clear();
  LimitedAnalytics.clear();
  if (!setup_.enabled) return;

  // One session id for both sinks, so their lines of one run can be matched.
  const std::string session = engine::DeviceInfo::newUuid();
  auto attribution = std::make_unique<AttributionAnalytics>(
      sdk::AttributionConfig{setup_.folder, setup_.attributionUrl, session, setup_.held}, push_);
  attribution->Init({AttributionKey(), AttributionAppId()});
  // Without a successful start the id stays empty, and ordinary events go out without
  // attribution_id.
  if (attribution->InitSuccess()) AttributionID = attribution->InstallId();
  LimitedAnalytics.push_back(std::move(attribution));

  sdk::EventLogConfig events;
  events.folder = setup_.folder;
  events.uploadUrl = setup_.eventsUrl;
  events.session = session;
  events.held = setup_.held;
  auto analytics = std::make_unique<EventAnalytics>(std::move(events), cloud_);
  // When the cloud services are already up, this call starts the log at once; otherwise the sink
  // is stored below and drops events until they are.
  analytics->Init({});
  Analytics.push_back(std::move(analytics));
}

void TrackingManager::Release() {
  // Kept in the set-up too, so sinks rebuilt later by SetEnabled do not start held again.
  setup_.held = false;
  for (auto& sink : LimitedAnalytics) sink->Release();
  for (auto& sink : Analytics) sink->Release();
}

void TrackingManager::SetEnabled(bool enabled) {
  // Without this test, repeating the current setting would rebuild the sinks under a new session
  // id.
  if (enabled == setup_.enabled) return;
  setup_.enabled = enabled;
  InitTracking();
}

void TrackingManager::ApplicationOnPause(bool paused) {
  for (auto& sink : Analytics) sink->ApplicationOnPause(paused);
}

// [events]

void TrackingManager::TrackEvent(const std::string& name) { TrackEvent(name, EventParams{}); }

void TrackingManager::TrackEvent(const std::string& name, const EventParams& parameters) {
  if (!setup_.enabled) return;
  // Rules see the caller's parameters, before attribution_id is added.
  TrackCustomRuleLimitedEvent(name, parameters);
  // The parameters are copied only when an id has to be added; otherwise the caller's object is
  // sent as it is.
  const EventParams* sent = &parameters;
  EventParams withId;
  if (AttributionID) {
    withId = parameters;
    // A parameter the caller already named attribution_id is overwritten here.
    withId.set("attribution_id", *AttributionID);
    sent = &withId;
  }
  for (auto& sink : Analytics) sink->TrackEvent(name, *sent);
}

void TrackingManager::TrackEvent(const std::string& name, std::span<const std::string> flatList) {
  EventParams parameters;
  // Keys and values alternate, and a last key without a value gets an empty text: {"a", "1", "b"}
  // gives a = "1" and b = "". A repeated key keeps its first place and takes the later value.
  for (size_t i = 0; i < flatList.size(); i += 2)
    parameters.set(flatList[i], i + 1 < flatList.size() ? flatList[i + 1] : std::string());
  TrackEvent(name, parameters);
}

void TrackingManager::TrackEvent(const std::string& name, const std::string& key,
                                 AnalyticsValue value) {
  EventParams parameters;
  parameters.set(key, std::move(value));
  TrackEvent(name, parameters);
}

// [limited events and rules]

void TrackingManager::TrackLimitedEvent(const std::string& name) {
  if (!setup_.enabled) return;
  for (auto& sink : LimitedAnalytics) sink->TrackEvent(name);
}

void TrackingManager::TrackLimitedEvent(const std::string& name, const EventParams& parameters) {
  if (!setup_.enabled) return;
  for (auto& sink : LimitedAnalytics) sink->TrackEvent(name, parameters);
}

void TrackingManager::TrackCustomRuleLimitedEvent(const std::string& name,
                                                  const EventParams& parameters) {
  auto rules = attributionCustomEventList.find(name);
  if (rules == attributionCustomEventList.end()) return;
  // Several rules may name the same event, and each one that matches sends its own attribution
  // event.
  for (const auto& rule : rules->second) {
    const std::string attributionEvent = rule.Process(&parameters);
    // Only the name is sent, without parameters. It goes directly to the limited sinks and not
    // back through TrackEvent, so one rule cannot set off another.
    if (!attributionEvent.empty()) TrackLimitedEvent(attributionEvent);
  }
}

void TrackingManager::UpdateCustomRuleData(const std::string& text) {
  std::string fault;
  std::vector<std::string> dropped;
  // The old table is replaced whatever the outcome. A faulty text yields an empty table, so the
  // earlier rules do not survive it.
  attributionCustomEventList = ParseCustomRules(text, &fault, &dropped);
  if (!fault.empty()) {
    engine::log::warning("custom rules: " + fault + "; no rules in force");
    return;
  }
  if (dropped.empty()) return;
  std::string line = "custom rules: " + std::to_string(dropped.size()) + " dropped (";
  // Two dropped rules A and B give "custom rules: 2 dropped (A; B)".
  for (size_t i = 0; i < dropped.size(); ++i) line += (i ? "; " : "") + dropped[i];
  engine::log::warning(line + ")");
}

// [fixed events]

namespace {

// Lays the caller's extra parameters over the fixed ones, so the caller wins on a shared key:
// level = 3 merged with level = 5 and zone = "x" gives level = 5 in its old place, then zone. The
// base is taken by value, so the merge changes only this copy.
EventParams with(EventParams base, const EventParams& extra) {
  base.merge(extra);
  return base;
}

}  // namespace

void TrackingManager::TrackMenuActiveTime(const std::string& menuName, double time,
                                          const EventParams& extra) {
  // The time stays a floating number all the way to the event log, in whatever unit the caller
  // used.
  TrackEvent("MENU", with({{"name", menuName}, {"time", time}}, extra));
}

void TrackingManager::TrackTutorialBegin(const EventParams& extra) {
  TrackEvent("tutorial_begin", extra);
}

void TrackingManager::TrackTutorialComplete(const EventParams& extra) {
  TrackEvent("tutorial_complete", extra);
}

void TrackingManager::TrackLevelUp(const std::string& character, int64_t level,
                                   const EventParams& extra) {
  TrackEvent("level_up", with({{"character", character}, {"level", level}}, extra));
}

void TrackingManager::TrackPostScore(const std::string& character, int64_t level, int64_t score,
                                     const EventParams& extra) {
  // Level and score travel as 64-bit whole numbers, which also lets custom rules compare them
  // numerically.
  TrackEvent("post_score",
             with({{"character", character}, {"level", level}, {"score", score}}, extra));
}

void TrackingManager::TrackEarnVirtualCurrency(const std::string& type, int64_t amount,
                                               const std::string& reason,
                                               const EventParams& extra) {
  // The amount is sent as given, with no check of its sign; earning and spending differ by event
  // name and by the third key, reason here and item_name there.
  TrackEvent("earn_virtual_currency",
             with({{"virtual_currency_name", type}, {"value", amount}, {"reason", reason}}, extra));
}

void TrackingManager::TrackSpendVirtualCurrency(const std::string& type, int64_t amount,
                                                const std::string& itemName,
                                                const EventParams& extra) {
  TrackEvent(
      "spend_virtual_currency",
      with({{"virtual_currency_name", type}, {"value", amount}, {"item_name", itemName}}, extra));
}

void TrackingManager::TrackSelectContent(const std::string& contentType, const std::string& itemId,
                                         const EventParams& extra) {
  // Like the other fixed events this passes through TrackEvent, so custom rules can match it by
  // the name "select_content".
  TrackEvent("select_content", with({{"content_type", contentType}, {"item_id", itemId}}, extra));
}
