#pragma once
// Reading Debian's SCOWL word lists (files "<component>.<size>") for the content tools. Only
// pure a-z lower-case entries count: that leaves out proper names, abbreviations, accents and
// apostrophes. Each word keeps the smallest size that lists it, its commonness tier.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct TieredWord {
  std::string word;  // lower case
  int tier = 0;      // 10 = most common ... 70
};

// The SCOWL sizes up to 70 (larger sizes carry a further licence notice; we stay below).
const std::vector<int>& scowlSizes();

// Words of the given components (e.g. "english-words", "american-words") up to `maxSize`,
// sorted by word. Returns an error naming the first list that cannot be read.
std::optional<std::string> readScowl(const std::string& dir,
                                     const std::vector<std::string>& components, int maxSize,
                                     std::vector<TieredWord>& out);

bool isPureLowerAlpha(std::string_view word);

}  // namespace content
