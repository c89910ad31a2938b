#pragma once
// Packaged resources loaded by name ("level_map", "levels/base_level_group_0_1", "bg/forest_1").
// A name maps to a file under one of the roots, tried in order; the file may carry one of the
// known extensions, so an artist can drop in "bg/forest_1.png" for the generated picture.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
 public:
  // The process-wide instance; its roots default to defaultAssetRoots() (asset_roots.h).
  static Resources& instance();

  void setRoots(std::vector<std::filesystem::path> roots);
  const std::vector<std::filesystem::path>& roots() const { return roots_; }

  // Names are relative paths of plain segments; "..", absolute paths and empty segments never
  // resolve, so a name taken from data cannot reach outside the asset folders.
  static bool isSafeName(std::string_view name);

  bool exists(std::string_view name) const { return path(name).has_value(); }
  std::optional<std::filesystem::path> path(std::string_view name) const;
  // Whole file as bytes; nullopt when the name does not resolve or the file cannot be read.
  std::optional<std::string> readText(std::string_view name) const;

 private:
  std::vector<std::filesystem::path> roots_;
};

// Reads a whole file; nullopt on any failure.
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace engine
