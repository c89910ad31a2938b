/*
 * Reduces a download address to its bare file name and hashes that into the name used on disk.
 */
#include "framework/promo/promo_files.h"

#include <cctype>

namespace framework {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    // Only the text is lowered, so the prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> promoBaseName(std::string_view url) {
  size_t schemeLength = 0;
  if (startsWithNoCase(url, "http://")) schemeLength = 7;
  if (startsWithNoCase(url, "https://")) schemeLength = 8;
  if (schemeLength == 0) return std::nullopt;
  std::string_view rest = url.substr(schemeLength);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t pathStart = rest.find('/');
  if (pathStart == std::string_view::npos) return std::nullopt;  // only a host
  std::string_view name = rest.substr(rest.rfind('/') + 1);
  // "clip.v2.mp4" gives "clip"; ".mp4" leaves nothing and is refused below.
  name = name.substr(0, name.find('.'));
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

uint32_t promoNameHash(std::string_view baseName) {
  uint32_t hash = 2166136261u;
  for (char c : baseName) {
    // The cast keeps bytes above 127 equal whether char is signed or not; the multiplication wraps
    // modulo 2^32.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

std::string promoCachedName(std::string_view baseName, std::string_view extension) {
  return std::to_string(promoNameHash(baseName)) + "." + std::string(extension);
}

}  // namespace framework
