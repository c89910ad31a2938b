#pragma once
// The sink for the limited events: our attribution service. It stays off unless it is given
// both a developer key and an app id; then every value goes as text, and the push token (known
// now or received later) is registered for uninstall measurement.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/i_analytic.h"
#include "sdk/analytics/attribution_service.h"

class PushMessaging;

class AttributionAnalytics : public IAnalytic {
 public:
  AttributionAnalytics(sdk::AttributionConfig config, PushMessaging* push);
  ~AttributionAnalytics() override;

  // args = [developer key, app id].
  void Init(const std::vector<std::string>& args) override;
  void TrackEvent(const std::string& name) override;
  void TrackEvent(const std::string& name, const EventParams& parameters) override;
  void ApplicationOnPause(bool) override {}
  void Release() override { service_.release(); }

  std::optional<std::string> InstallId() const { return service_.installId(); }
  sdk::AttributionService& Service() { return service_; }

 private:
  sdk::AttributionService service_;
  PushMessaging* push_;
  std::optional<uint64_t> tokenListener_;
};
