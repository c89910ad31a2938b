/*
 * Builds each folder path in two steps: xdgBase picks the base, then ensure creates it with the
 * app folder appended. Nothing is cached, so every call reads the environment and touches the file
 * system again.
 */
#include "engine/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path xdgBase(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return value;
  return Paths::homeDir() / fallbackUnderHome;
}

std::filesystem::path ensure(std::filesystem::path dir) {
  // With an error_code, a failed creation is reported here instead of thrown; a folder that
  // already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) log::warning("cannot create folder " + dir.string() + ": " + ec.message());
  return dir;
}

}  // namespace

std::filesystem::path Paths::homeDir() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when no entry matches, so found is checked too. pw_dir points into
  // buffer; returning it builds a path that owns its text.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path("/tmp") : cwd;
}

std::filesystem::path Paths::configDir() {
  return ensure(xdgBase("XDG_CONFIG_HOME", ".config") / kAppFolder);
}
std::filesystem::path Paths::dataDir() {
  return ensure(xdgBase("XDG_DATA_HOME", ".local/share") / kAppFolder);
}
std::filesystem::path Paths::stateDir() {
  return ensure(xdgBase("XDG_STATE_HOME", ".local/state") / kAppFolder);
}
std::filesystem::path Paths::cacheDir() {
  return ensure(xdgBase("XDG_CACHE_HOME", ".cache") / kAppFolder);
}

}  // namespace engine
