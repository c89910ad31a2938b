// VAST durations ("HH:MM:SS" or "HH:MM:SS.mmm"), read the same in every build.
#include <charconv>

#include "sdk/ads/vast_document.h"

namespace sdk::ads {

// Each piece is cut off the front once read. "00:01:30.500" gives 60 + 30 + 0.5 = 90.5 seconds;
// "0:01:30" fails because the hours need two digits.
std::optional<float> parseVastDuration(std::string_view text) {
  int h = 0, m = 0, s = 0, ms = 0;
  auto number = [&](int& out, size_t digits) {
    if (text.size() < digits) return false;
    // from_chars stops quietly at the first character that does not fit, so the end pointer must
    // be checked too.
    auto [p, ec] = std::from_chars(text.data(), text.data() + digits, out);
    if (ec != std::errc() || p != text.data() + digits) return false;
    text.remove_prefix(digits);
    return true;
  };
  auto sep = [&](char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
  };
  if (!number(h, 2) || !sep(':') || !number(m, 2) || !sep(':') || !number(s, 2)) return {};
  if (!text.empty() && !(sep('.') && number(ms, 3) && text.empty())) return {};
  if (m > 59 || s > 59) return {};
  return h * 3600.0f + m * 60.0f + s + ms / 1000.0f;
}

}  // namespace sdk::ads
