#include "content/level_records.h"

#include <cstdint>

namespace {

bool parseInt(std::string_view text, int32_t& out) {
  // Inline and exact: an optional minus, then only digits (leading zeros allowed), within the
  // 32-bit range; anything else is refused, as by std::from_chars.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > kLimit) return false;
  }
  if (!negative && value == kLimit) return false;
  out = static_cast<int32_t>(negative ? -value : value);
  return true;
}

// "H", "V", "HB" or "VB", without a call per candidate.
bool isDirection(std::string_view d) {
  if (d.empty() || d.size() > 2 || (d[0] != 'H' && d[0] != 'V')) return false;
  return d.size() == 1 || d[1] == 'B';
}

}  // namespace

std::optional<InfoWord::Parts> InfoWord::ParseParts(std::string_view entry) {
  // One pass over the entry for its three commas: entries are short and there are tens of
  // thousands at start, so a call per comma would cost more than the scan.
  size_t commas[3];
  size_t found = 0;
  for (size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] != ',') continue;
    if (found == 3) return std::nullopt;
    commas[found++] = i;
  }
  if (found != 3) return std::nullopt;
  Parts out;
  if (!parseInt(entry.substr(0, commas[0]), out.x) ||
      !parseInt(entry.substr(commas[0] + 1, commas[1] - commas[0] - 1), out.y))
    return std::nullopt;
  out.direct = entry.substr(commas[1] + 1, commas[2] - commas[1] - 1);
  out.word = entry.substr(commas[2] + 1);
  if (!isDirection(out.direct)) return std::nullopt;
  if (out.word.empty()) return std::nullopt;
  return out;
}

std::optional<InfoWord> InfoWord::Parse(std::string_view entry) {
  auto parts = ParseParts(entry);
  if (!parts) return std::nullopt;
  InfoWord info;
  info.x = parts->x;
  info.y = parts->y;
  info.direct = std::string(parts->direct);
  info.word = std::string(parts->word);
  return info;
}

void ThumbnailData::Build() {
  Data.clear();
  for (const auto& picture : thumbnails) Data[picture] = picture;
}
