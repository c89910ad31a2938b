#pragma once
// Where the packaged resources are found when no folder is given. An installed game keeps them
// in <prefix>/share/crosswheel/assets beside its <prefix>/bin (the Debian package: games/ and
// share/games/crosswheel/assets), found from the running binary, so a copy staged under any
// folder runs as well as the real install. A binary with no such folder
// beside it runs from the build tree: the generated assets, then the committed ones.
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// The installed assets folder that belongs to `executable`, when it exists.
std::optional<std::filesystem::path> installedAssetsFor(const std::filesystem::path& executable);

// The installed folder alone, or the build tree's two folders.
std::vector<std::filesystem::path> defaultAssetRoots();
// One log line naming them (the game writes it once its log file is open).
void logDefaultAssetRoots();

}  // namespace engine
