#pragma once
// One analytics event as the event log keeps it: a name, ordered parameters whose values are
// text, 64-bit integers or floating numbers, the moment it happened and who sent it. Each event
// is one JSON object on one line:
//   {"id":"<session>-7","session":"<uuid>","user":"<id>","time":"2026-12-24T10:11:45.123Z",
//    "name":"END","params":{"level":{"kind":"int","value":3},"type":{"kind":"text","value":"hint"}}}
// "user" is left out until a user id is set; "kind" is "text", "int" or "double".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using EventValue = std::variant<std::string, int64_t, double>;
using EventValues = std::vector<std::pair<std::string, EventValue>>;

struct EventRecord {
  std::string name;
  EventValues params;
  std::chrono::system_clock::time_point time;
  std::string session;
  std::string user;  // empty: not known yet
  uint64_t sequence = 0;
};

// The record as one line, without the newline. Invalid UTF-8 in a text is replaced, never
// thrown; a non-finite number is kept as text.
std::string toJsonLine(const EventRecord& record);

// Reads a line written by toJsonLine; nullopt for anything else (a torn or foreign line).
std::optional<EventRecord> parseJsonLine(std::string_view line);

// "2026-12-24T10:11:45.123Z" and back.
std::string isoTime(std::chrono::system_clock::time_point time);
std::optional<std::chrono::system_clock::time_point> parseIsoTime(std::string_view text);

}  // namespace sdk
