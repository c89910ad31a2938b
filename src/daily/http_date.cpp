/*
 * Parses an HTTP date by position. Length and punctuation are checked first, so the field reads
 * that follow stay within the text; names and digits then become numbers, and last the ranges, the
 * calendar and the weekday must agree.
 */
#include "daily/http_date.h"

#include <array>

namespace daily {
namespace {

// Sunday comes first because the index is compared with c_encoding(), which counts Sunday as 0.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads exactly `width` decimal digits at `at`.
std::optional<int> digits(std::string_view text, size_t at, size_t width) {
  if (at + width > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = at; i < at + width; ++i) {
    const char c = text[i];
    // Signs and spaces are refused too, so a day written as "+7" or " 7" does not pass.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

template <size_t N>
std::optional<unsigned> indexOf(const std::array<std::string_view, N>& names,
                                std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<unsigned>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text) {
  using namespace std::chrono;
  // "Thu, 17 Dec 2026 18:07:58 GMT": every field has a fixed place.
  constexpr std::string_view kShape = "ddd, dd MMM yyyy HH:mm:ss GMT";
  if (text.size() != kShape.size()) return std::nullopt;
  // The places of the comma, the spaces and the colons; the other letters of the shape are not
  // compared here.
  for (size_t i : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u}) {
    if (text[i] != kShape[i]) return std::nullopt;
  }
  if (text.substr(26) != "GMT") return std::nullopt;

  const auto weekdayIndex = indexOf(kWeekdays, text.substr(0, 3));
  const auto monthIndex = indexOf(kMonths, text.substr(8, 3));
  const auto d = digits(text, 5, 2);
  const auto y = digits(text, 12, 4);
  const auto hh = digits(text, 17, 2);
  const auto mm = digits(text, 20, 2);
  const auto ss = digits(text, 23, 2);
  if (!weekdayIndex || !monthIndex || !d || !y || !hh || !mm || !ss) return std::nullopt;
  if (*hh > 23 || *mm > 59 || *ss > 59) return std::nullopt;

  const year_month_day date{year(*y), month(*monthIndex + 1), day(static_cast<unsigned>(*d))};
  // Must come before the conversion to days, which would carry 30 February over into March.
  if (!date.ok()) return std::nullopt;
  const sys_days days{date};
  // 17 December 2026 is a Thursday, encoded as 4, which is also the index of "Thu".
  if (weekday(days).c_encoding() != *weekdayIndex) return std::nullopt;
  return sys_seconds{days} + hours(*hh) + minutes(*mm) + seconds(*ss);
}

}  // namespace daily
