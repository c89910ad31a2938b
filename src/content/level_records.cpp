#include "content/level_records.h"

#include <charconv>

namespace {

bool parseInt(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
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
  if (out.direct != "H" && out.direct != "V" && out.direct != "HB" && out.direct != "VB")
    return std::nullopt;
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
