#pragma once
// The user's folders, following the XDG base directories: settings in $XDG_CONFIG_HOME/crosswheel,
// saves in $XDG_DATA_HOME/crosswheel, logs and window state in $XDG_STATE_HOME/crosswheel, cache
// in $XDG_CACHE_HOME/crosswheel. An unset, empty or relative variable means the default under
// the home folder (~/.config, ~/.local/share, ~/.local/state, ~/.cache). Each accessor creates
// its folder on demand; a folder that cannot be made is logged and still returned.
#include <filesystem>

namespace engine {

class Paths {
 public:
  static constexpr const char* kAppFolder = "crosswheel";

  static std::filesystem::path configDir();
  static std::filesystem::path dataDir();
  static std::filesystem::path stateDir();
  static std::filesystem::path cacheDir();

  // $HOME, or the password database's home, or the current folder as a last resort.
  static std::filesystem::path homeDir();
};

}  // namespace engine
