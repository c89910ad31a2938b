#include "engine/asset_roots.h"

#include <mutex>
#include <string>
#include <system_error>

#include "engine/log.h"

namespace engine {

std::optional<std::filesystem::path> installedAssetsFor(const std::filesystem::path& executable) {
  const std::filesystem::path assets = executable.parent_path() / CW_INSTALLED_ASSETS_FROM_BINARY;
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) return std::nullopt;
  return assets.lexically_normal();
}

std::vector<std::filesystem::path> defaultAssetRoots() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto installed = ec ? std::nullopt : installedAssetsFor(self);
  std::vector<std::filesystem::path> roots;
  if (installed)
    roots = {*installed};
  else
    roots = {CW_GENERATED_ASSETS, CW_SOURCE_ASSETS};
  static std::once_flag logged;
  std::call_once(logged, [&] {
    std::string line = installed ? "assets: installed in" : "assets: from the build tree in";
    for (const auto& root : roots) line.append(" ").append(root.string());
    log::plain(line);
  });
  return roots;
}

}  // namespace engine
