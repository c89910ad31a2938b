/*
 * Merges SCOWL lists into one table sorted by word. Sizes are read from small to large into a hash
 * map that keeps the first tier a word arrives with; the map is then copied out and sorted,
 * because its own order is unspecified. A list that cannot be read ends the call before `out` is
 * touched.
 */
#include "content/word_source.h"

#include <algorithm>
#include <unordered_map>

#include "engine/resources.h"

namespace content {

const std::vector<int>& scowlSizes() {
  static const std::vector<int> sizes = {10, 20, 35, 40, 50, 55, 60, 70};
  return sizes;
}

bool isPureLowerAlpha(std::string_view word) {
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::optional<std::string> readScowl(const std::string& dir,
                                     const std::vector<std::string>& components, int maxSize,
                                     std::vector<TieredWord>& out) {
  std::unordered_map<std::string, int> tiers;
  for (int size : scowlSizes()) {
    if (size > maxSize) break;
    for (const auto& component : components) {
      std::string path = dir + "/" + component + "." + std::to_string(size);
      auto text = engine::readFile(path);
      if (!text) return path + ": cannot read";
      std::string_view rest = *text;
      while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Without a last line feed nothing is left; npos + 1 would wrap to 0 and read the same
        // line forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // emplace leaves an existing entry alone, so a word listed at 10 and again at 35 stays at
        // tier 10.
        if (isPureLowerAlpha(line)) tiers.emplace(std::string(line), size);
      }
    }
  }
  out.clear();
  out.reserve(tiers.size());
  for (auto& [word, tier] : tiers) out.push_back({word, tier});
  std::sort(out.begin(), out.end(),
            [](const TieredWord& a, const TieredWord& b) { return a.word < b.word; });
  return std::nullopt;
}

}  // namespace content
