/*
 * Passes limited events to the attribution service as pairs of text and feeds that service the
 * push token. Init sets both identifiers, starts the service, and deals with the token only after
 * a successful start, so a refused start leaves InitSuccess as it was and registers no listener.
 */
#include "framework/analytics/attribution_analytics.h"

#include "framework/analytics/push_messaging.h"

AttributionAnalytics::AttributionAnalytics(sdk::AttributionConfig config, PushMessaging* push)
    : service_(std::move(config)), push_(push) {}

AttributionAnalytics::~AttributionAnalytics() {
  // The listener captures this, so it has to be removed before the object goes; a non-null push_
  // must therefore outlive this sink.
  if (push_ && tokenListener_) push_->RemoveListener(*tokenListener_);
}

void AttributionAnalytics::Init(const std::vector<std::string>& args) {
  if (args.size() < 2 || args[0].empty() || args[1].empty()) return;
  service_.setDeveloperKey(args[0]);
  service_.setAppId(args[1]);
  if (!service_.start(args[0])) return;
  SetInitSuccess(true);
  if (!push_) return;
  // A token already held is used directly, because AddTokenListener does not replay it.
  if (push_->MessagingToken) {
    service_.updateUninstallToken(*push_->MessagingToken);
  } else if (!tokenListener_) {
    tokenListener_ = push_->AddTokenListener(
        [this](const std::string& token) { service_.updateUninstallToken(token); });
  }
}

void AttributionAnalytics::TrackEvent(const std::string& name) { service_.logEvent(name, {}); }

void AttributionAnalytics::TrackEvent(const std::string& name, const EventParams& parameters) {
  std::vector<std::pair<std::string, std::string>> values;
  values.reserve(parameters.size());
  for (const auto& [key, value] : parameters) values.emplace_back(key, AnalyticsText(value));
  service_.logEvent(name, values);
}
