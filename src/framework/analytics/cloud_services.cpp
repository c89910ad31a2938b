/*
 * Runs one asynchronous dependency check and holds callers' callbacks until it succeeds. Two flags
 * steer it: isInitializing_ lets callers that arrive during a check share it, and hasInstance_
 * makes later callers run immediately. A null callback is allowed and just triggers the start-up.
 */
#include "framework/analytics/cloud_services.h"

#include "engine/log.h"
#include "sdk/analytics/cloud_startup.h"

CloudServices::CloudServices(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

void CloudServices::CheckAndTryInit(Callback callback) {
  if (hasInstance_) {
    if (callback) callback();
    return;
  }
  if (callback) EventOnInitSuccess.push_back(std::move(callback));
  if (isInitializing_) return;
  isInitializing_ = true;
  sdk::checkAndFixDependenciesAsync(
      folders_, [this, alive = std::weak_ptr<int>(alive_)](sdk::DependencyStatus status,
                                                           const std::string& detail) {
        // The answer may come after this object is gone; the weak pointer has then expired and no
        // member is touched.
        if (alive.expired()) return;
        isInitializing_ = false;
        if (status != sdk::DependencyStatus::Available) {
          engine::log::error(std::string("cloud services: could not start: ") +
                             sdk::dependencyStatusName(status) + " (" + detail + ")");
          return;
        }
        // Set before the callbacks run, so one that calls CheckAndTryInit again is served at once
        // and starts no second check.
        hasInstance_ = true;
        // Swapped out first: a callback may queue another one.
        std::vector<Callback> waiting;
        waiting.swap(EventOnInitSuccess);
        for (auto& cb : waiting) cb();
      });
}
