/*
 * Passes tracked events to an event log that is created only after the cloud services have
 * started. Init keeps the device id and queues Started, which builds the log; TrackEvent converts
 * the values and records them there.
 */
#include "framework/analytics/event_analytics.h"

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "framework/analytics/cloud_services.h"

sdk::EventValue ToEventValue(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<int64_t>(&value)) return *integer;
  if (const auto* number = std::get_if<double>(&value)) return *number;
  return AnalyticsText(value);
}

EventAnalytics::EventAnalytics(sdk::EventLogConfig config, CloudServices& cloud)
    : config_(std::move(config)), cloud_(cloud) {}

EventAnalytics::~EventAnalytics() = default;

void EventAnalytics::Init(const std::vector<std::string>&) {
  deviceId_ = engine::current().device.uniqueIdentifier();
  // The callback can still be waiting in the cloud services' list when this sink is destroyed, so
  // the weak token is tested before any member is touched.
  cloud_.CheckAndTryInit([this, alive = std::weak_ptr<int>(alive_)] {
    if (!alive.expired()) Started();
  });
}

void EventAnalytics::Started() {
  if (log_) return;
  log_ = std::make_unique<sdk::EventLog>(config_);
  log_->setUserId(deviceId_);
  log_->setCollectionEnabled(true);
  // Goes straight into the log and not through TrackingManager, so it carries no attribution_id.
  log_->record("login", {});
  SetInitSuccess(true);
}

void EventAnalytics::Release() {
  // Started may still be to come and builds the log from this copy, so the hold is lifted here as
  // well.
  config_.held = false;
  if (log_) log_->release();
}

void EventAnalytics::TrackEvent(const std::string& name) { TrackEvent(name, EventParams{}); }

void EventAnalytics::TrackEvent(const std::string& name, const EventParams& parameters) {
  if (!cloud_.HasInstance() || !log_) return;
  sdk::EventValues values;
  values.reserve(parameters.size());
  for (const auto& [key, value] : parameters) values.emplace_back(key, ToEventValue(value));
  log_->record(name, std::move(values));
}
