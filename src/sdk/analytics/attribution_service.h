#pragma once
// The attribution service: it starts only with both a developer key and an app id, then keeps
// its few events the way the event log does (attribution.jsonl, and a POST to its address when
// one is set), with every value as text. The developer key stays in memory: it is never
// written, logged or sent. The install id is a random id made on the first start and kept in
// the service's folder.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/event_log.h"

namespace sdk {

struct AttributionConfig {
  std::filesystem::path folder;
  std::string uploadUrl;  // empty: the file only
  std::string session;    // empty: a new id for this run
  bool held = false;      // events kept in memory until release() (EventLogConfig::held)
};

class AttributionService {
 public:
  explicit AttributionService(AttributionConfig config);

  void setDeveloperKey(std::string key) { key_ = std::move(key); }
  void setAppId(std::string appId) { appId_ = std::move(appId); }
  // False (and nothing kept) unless the key matches the one set and both it and the app id are
  // non-empty.
  bool start(const std::string& key);
  bool started() const { return log_ != nullptr; }

  // Available only after a successful start.
  std::optional<std::string> installId() const;
  // The push token used to measure uninstalls; held for the run.
  void updateUninstallToken(std::string token) { uninstallToken_ = std::move(token); }
  const std::string& uninstallToken() const { return uninstallToken_; }

  // Ignored before a successful start.
  void logEvent(std::string name, const std::vector<std::pair<std::string, std::string>>& values);

  EventLog* log() { return log_.get(); }
  // From now on events are written and sent, those kept so far first.
  void release();

 private:
  AttributionConfig config_;
  std::string key_, appId_, installId_, uninstallToken_;
  std::unique_ptr<EventLog> log_;
};

}  // namespace sdk
