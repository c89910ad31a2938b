#pragma once
// The sink for every event: our event log (sdk::EventLog). It starts once the cloud services are
// up; until then events are dropped. Values keep their kind: text, whole numbers (64-bit),
// floating numbers; anything else (true/false) goes as its text, "True"/"False".
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/i_analytic.h"
#include "sdk/analytics/event_log.h"

class CloudServices;

class EventAnalytics : public IAnalytic {
 public:
  EventAnalytics(sdk::EventLogConfig config, CloudServices& cloud);
  ~EventAnalytics() override;

  void Init(const std::vector<std::string>& args) override;
  void TrackEvent(const std::string& name) override;
  void TrackEvent(const std::string& name, const EventParams& parameters) override;
  void ApplicationOnPause(bool) override {}
  void Release() override;

  // The log, once started (tests and the README's reader use its file).
  sdk::EventLog* Log() { return log_.get(); }

 private:
  void Started();

  sdk::EventLogConfig config_;
  CloudServices& cloud_;
  std::string deviceId_;
  std::unique_ptr<sdk::EventLog> log_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// How a tracked value travels to the event log.
sdk::EventValue ToEventValue(const AnalyticsValue& value);
