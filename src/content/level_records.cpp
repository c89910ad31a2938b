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
  std::string_view parts[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t comma = entry.find(',', start);
    if (i < 3) {
      if (comma == std::string_view::npos) return std::nullopt;
      parts[i] = entry.substr(start, comma - start);
      start = comma + 1;
    } else {
      if (comma != std::string_view::npos) return std::nullopt;
      parts[i] = entry.substr(start);
    }
  }
  Parts out;
  if (!parseInt(parts[0], out.x) || !parseInt(parts[1], out.y)) return std::nullopt;
  if (parts[2] != "H" && parts[2] != "V" && parts[2] != "HB" && parts[2] != "VB")
    return std::nullopt;
  if (parts[3].empty()) return std::nullopt;
  out.direct = parts[2];
  out.word = parts[3];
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
