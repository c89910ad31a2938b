/*
 * Tests whether local folders can be used by creating a file in each, and reports the first one
 * that fails. checkDependencies does this at once on the calling thread, while
 * checkAndFixDependenciesAsync runs the same check and defers only the answer through the
 * dispatcher.
 */
#include "sdk/analytics/cloud_startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"

namespace sdk {
namespace {

bool writable(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The error from create_directories is not examined; whether a directory is there now decides.
  if (!std::filesystem::is_directory(folder, ec)) return false;
  const auto probe = folder / (".probe-" + engine::DeviceInfo::newUuid());
  // O_EXCL makes the open succeed only by creating a new entry, so an existing file is neither
  // reused nor removed below.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  std::filesystem::remove(probe, ec);
  return true;
}

}  // namespace

const char* dependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableFolder:
      return "UnavailableFolder";
  }
  return "Unknown";
}

DependencyStatus checkDependencies(const std::vector<std::filesystem::path>& folders,
                                   std::string* detail) {
  for (const auto& folder : folders) {
    // Stops at the first failure, so later folders are neither tested nor created.
    if (!writable(folder)) {
      if (detail) *detail = folder.string();
      return DependencyStatus::UnavailableFolder;
    }
  }
  return DependencyStatus::Available;
}

void checkAndFixDependenciesAsync(
    std::vector<std::filesystem::path> folders,
    std::function<void(DependencyStatus status, const std::string& detail)> done) {
  // The check is a few system calls; only its answer waits for the next frame.
  std::string detail;
  const DependencyStatus status = checkDependencies(folders, &detail);
  engine::current().dispatcher.enqueue(
      [done = std::move(done), status, detail = std::move(detail)] { done(status, detail); });
}

}  // namespace sdk
