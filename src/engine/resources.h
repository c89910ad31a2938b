#pragma once
// Packaged resources loaded by name ("level_map", "levels/base_level_group_0_1", "bg/forest_1").
// A name maps to a file under one of the roots, tried in order; the file may carry one of the
// known extensions, so an artist can drop in "bg/forest_1.png" for the generated picture.
// Each root is listed once, when it is first set, and names are looked up in the listings (no
// file-system calls per name); a file added to a root later is found after rescan().
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class Resources {
 public:
  // The process-wide instance; its roots default to defaultAssetRoots() (asset_roots.h).

  void setRoots(std::vector<std::filesystem::path> roots);
  // Lists the roots again (after files were written into one).
  void rescan();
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
  // Per root, the relative paths ("levels/a.json") of its regular files.
  std::vector<std::unordered_set<std::string>> listings_;
};

// Reads a whole regular file; nullopt on any failure. A folder, a FIFO or a device is a
// failure too, found without blocking on it.
std::optional<std::string> readFile(const std::filesystem::path& file);
// The same into a buffer of the caller's: `allocate(size)` returns where the `size` bytes go
// (or nullptr to give up).
bool readFileInto(const std::filesystem::path& file, const std::function<char*(size_t)>& allocate);

}  // namespace engine
