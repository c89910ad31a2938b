/*
 * Gives the install a lasting id and records events under it in an event log of its own. start
 * checks the key, gets the id from disk or makes one, and then opens the log; events that come
 * before the log exists are dropped. release may come before or after start, as it changes both
 * the settings and any open log.
 */
#include "sdk/analytics/attribution_service.h"

#include <fstream>
#include <system_error>

#include "engine/device_info.h"
#include "engine/log.h"

namespace sdk {
namespace {

// Read from the folder, or made and written there (beside, then renamed into place).
std::string loadOrMakeInstallId(const std::filesystem::path& folder) {
  const auto file = folder / "attribution_install_id";
  std::string id;
  if (std::ifstream in(file); in) std::getline(in, id);
  // A file whose first line is not a UUID counts as no id, and a new one takes its place.
  if (engine::DeviceInfo::isUuid(id)) return id;
  id = engine::DeviceInfo::newUuid();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path temp = file.string() + ".tmp";
  // The inner block closes the stream before the rename, since Windows may refuse to rename an
  // open file.
  bool ok = false;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << id << '\n';
    ok = static_cast<bool>(out.flush());
  }
  if (ok) std::filesystem::rename(temp, file, ec);
  // When saving fails the new id still serves this run, but the next run will not find it.
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    engine::log::warning("attribution: cannot keep the install id in " + folder.string());
  }
  return id;
}

}  // namespace

AttributionService::AttributionService(AttributionConfig config) : config_(std::move(config)) {}

bool AttributionService::start(const std::string& key) {
  // A repeated start succeeds without looking at the key, and keeps the open log and id.
  if (started()) return true;
  if (key.empty() || appId_.empty() || key != key_) return false;
  installId_ = loadOrMakeInstallId(config_.folder);
  EventLogConfig logConfig;
  logConfig.folder = config_.folder;
  logConfig.fileName = "attribution.jsonl";
  logConfig.queueFileName = "attribution_queue.jsonl";
  logConfig.uploadUrl = config_.uploadUrl;
  logConfig.session = config_.session;
  logConfig.held = config_.held;
  log_ = std::make_unique<EventLog>(std::move(logConfig));
  log_->setUserId(installId_);
  engine::log::plain("attribution: started for app " + appId_);
  return true;
}

void AttributionService::release() {
  // Kept in the settings too, so a log opened by a later start is not held.
  config_.held = false;
  if (log_) log_->release();
}

std::optional<std::string> AttributionService::installId() const {
  if (!started()) return std::nullopt;
  return installId_;
}

void AttributionService::logEvent(std::string name,
                                  const std::vector<std::pair<std::string, std::string>>& values) {
  if (!log_) return;
  EventValues params;
  params.reserve(values.size());
  for (const auto& [key, value] : values) params.emplace_back(key, EventValue(value));
  log_->record(std::move(name), std::move(params));
}

}  // namespace sdk
