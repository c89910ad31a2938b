/*
 * Stores event parameters as an ordered list of key and value pairs and renders values as text.
 * The constructor and merge both go through set, which keeps keys unique, and lookups are linear
 * scans.
 */
#include "framework/analytics/event_params.h"

#include <charconv>
#include <cmath>

std::string AnalyticsText(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* integer = std::get_if<int64_t>(&value)) return std::to_string(*integer);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  const double number = std::get<double>(value);
  // NaN and the infinities get fixed spellings here, so to_chars handles finite numbers only.
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
  // so 32 are enough.
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, number);
  return ec == std::errc() ? std::string(text, end) : std::to_string(number);
}

EventParams::EventParams(std::initializer_list<Entry> entries) {
  for (const auto& [key, value] : entries) set(key, value);
}

// Setting a, b and then a again keeps a in first place with its new value.
void EventParams::set(std::string key, AnalyticsValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

void EventParams::merge(const EventParams& extra) {
  for (const auto& [key, value] : extra) set(key, value);
}

const AnalyticsValue* EventParams::find(std::string_view key) const {
  for (const auto& entry : entries_)
    if (entry.first == key) return &entry.second;
  return nullptr;
}
