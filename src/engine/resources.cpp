#include "engine/resources.h"

#include <array>
#include <fstream>
#include <sstream>

#include "engine/asset_roots.h"

namespace engine {
namespace {
constexpr std::array<std::string_view, 6> kExtensions = {"",     ".json", ".txt",
                                                         ".png", ".jpg",  ".wav"};
}

Resources& Resources::instance() {
  static Resources resources = [] {
    Resources r;
    r.setRoots(defaultAssetRoots());
    return r;
  }();
  return resources;
}

void Resources::setRoots(std::vector<std::filesystem::path> roots) { roots_ = std::move(roots); }

bool Resources::isSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view segment = name.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == ".." ||
        segment.find('\\') != std::string_view::npos ||
        segment.find('\0') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::path(std::string_view name) const {
  if (!isSafeName(name)) return std::nullopt;
  std::error_code ec;
  for (const auto& root : roots_) {
    for (std::string_view ext : kExtensions) {
      std::filesystem::path candidate = root / (std::string(name) + std::string(ext));
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::readText(std::string_view name) const {
  auto file = path(name);
  if (!file) return std::nullopt;
  return readFile(*file);
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size < 0) return std::nullopt;
  data.resize(static_cast<size_t>(size));
  in.seekg(0, std::ios::beg);
  if (!in.read(data.data(), size)) return std::nullopt;
  return data;
}

}  // namespace engine
