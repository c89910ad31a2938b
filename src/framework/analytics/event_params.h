#pragma once
// The parameters of a tracked event: keys in the order they were first set, each with a text,
// whole-number, floating or true/false value. Setting a key again replaces its value in place.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;

// The value as text: numbers in their shortest form ("11", "2.5"), booleans as "True"/"False".
std::string AnalyticsText(const AnalyticsValue& value);

class EventParams {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  EventParams() = default;
  EventParams(std::initializer_list<Entry> entries);

  void set(std::string key, AnalyticsValue value);
  // Every entry of `extra`, set over these.
  void merge(const EventParams& extra);
  const AnalyticsValue* find(std::string_view key) const;

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const EventParams&) const = default;

 private:
  std::vector<Entry> entries_;
};
