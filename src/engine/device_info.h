#pragma once
// What the game knows about the machine: a unique identifier made once and kept in
// <data dir>/device_id, the language and region of the user's locale, and whether a network
// looks reachable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocaleParts {
  std::string language = "en";  // lower case, e.g. "en", "de"
  std::string region = "US";    // upper case, e.g. "US", "DE"
};

// "de_DE.UTF-8", "pt_BR@euro", "fr" ... ; "C", "POSIX" and garbage give the defaults, and a
// language without a region keeps the default region.
LocaleParts parseLocale(std::string_view value);

class DeviceInfo {
 public:
  // Where device_id lives; forgets the identifier read so far (the harness points this at each
  // test's temporary folder).
  void setDataDir(std::filesystem::path dataDir);

  // Read from device_id, or made (a random UUID v4) and written there on first use. A file that
  // does not hold a UUID is replaced with a new one. If it cannot be written, or there is no
  // data folder, the identifier still stays the same for the whole run.
  const std::string& uniqueIdentifier();

  // From LC_ALL, then LC_MESSAGES, then LANG (the usual precedence).
  static LocaleParts locale();
  static std::string language() { return locale().language; }
  static std::string region() { return locale().region; }

  // A cheap check: some interface other than loopback is up and has an address. Tests can
  // force the answer.
  bool isNetworkReachable() const;
  void setNetworkReachableOverride(std::optional<bool> reachable) {
    reachableOverride_ = reachable;
  }

  static std::string newUuid();
  static bool isUuid(std::string_view text);

 private:
  std::filesystem::path dataDir_;
  std::string id_;
  std::optional<bool> reachableOverride_;
};

}  // namespace engine
