/*
 * Chooses the asset folders by looking for an installed folder relative to the running binary and
 * falling back to two paths fixed at build time.
 */
#include "engine/asset_roots.h"

#include <string>
#include <system_error>

#include "engine/log.h"

namespace engine {

std::optional<std::filesystem::path> installedAssetsFor(const std::filesystem::path& executable) {
  const std::filesystem::path assets = executable.parent_path() / CW_INSTALLED_ASSETS_FROM_BINARY;
  // With an error code, an unreadable path counts as not installed instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) return std::nullopt;
  return assets.lexically_normal();
}

namespace {

std::optional<std::filesystem::path> installedAssets() {
  std::error_code ec;
  // Linux's link to the running executable; if it cannot be read, the build tree is used.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::nullopt : installedAssetsFor(self);
}

}  // namespace

std::vector<std::filesystem::path> defaultAssetRoots() {
  if (auto installed = installedAssets()) return {*installed};
  return {CW_GENERATED_ASSETS, CW_SOURCE_ASSETS};
}

void logDefaultAssetRoots() {
  std::string line = installedAssets() ? "assets: installed in" : "assets: from the build tree in";
  for (const auto& root : defaultAssetRoots()) line.append(" ").append(root.string());
  log::plain(line);
}

}  // namespace engine
