/*
 * Turns an event into a line of JSON and back. toJsonLine wraps each parameter as a kind and a
 * value so that parseJsonLine can rebuild the same variant alternative, and it writes the time
 * with isoTime, which parseIsoTime reads again. Writing makes odd input representable, while
 * reading refuses the whole line when a required part is missing or malformed. The functions share
 * no state.
 */
#include "sdk/analytics/event_record.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// The kind tells valueFrom which alternative to rebuild, so the integer 3 and the double 3.0 stay
// distinct. A NaN comes back as the text "NaN", not as a double.
Json valueJson(const EventValue& value) {
  Json v = Json::object();
  if (const auto* text = std::get_if<std::string>(&value)) {
    v["kind"] = "text";
    v["value"] = *text;
  } else if (const auto* integer = std::get_if<int64_t>(&value)) {
    v["kind"] = "int";
    v["value"] = *integer;
  } else {
    const double number = std::get<double>(value);
    // JSON has no NaN or infinity; keep what was sent, as text.
    if (std::isfinite(number)) {
      v["kind"] = "double";
      v["value"] = number;
    } else {
      v["kind"] = "text";
      v["value"] = std::isnan(number) ? "NaN" : (number > 0 ? "Infinity" : "-Infinity");
    }
  }
  return v;
}

std::optional<EventValue> valueFrom(const Json& v) {
  if (!v.is_object()) return std::nullopt;
  auto kind = v.find("kind");
  auto value = v.find("value");
  if (kind == v.end() || value == v.end() || !kind->is_string()) return std::nullopt;
  const auto& k = kind->get_ref<const std::string&>();
  if (k == "text" && value->is_string()) return EventValue(value->get<std::string>());
  if (k == "int" && value->is_number_integer()) return EventValue(value->get<int64_t>());
  // is_number also accepts an integer, so a value spelled 3 under "double" reads as 3.0.
  if (k == "double" && value->is_number()) return EventValue(value->get<double>());
  return std::nullopt;
}

std::string textField(const Json& doc, const char* key) {
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string isoTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
  // Rounds down before 1970 too, which keeps millis within 0 to 999: ms = -1 gives (-1 - 999) /
  // 1000 = -1 second and 999 millis, where plain division would give 0 and -1.
  const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  const int millis = static_cast<int>(ms - static_cast<int64_t>(seconds) * 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
  return text;
}

std::optional<std::chrono::system_clock::time_point> parseIsoTime(std::string_view text) {
  if (text.size() != 24 || text.back() != 'Z') return std::nullopt;
  const std::string copy(text);
  int y, mo, d, h, mi, s, ms;
  char tail = 0;
  // The eighth conversion proves that the scan got past the milliseconds; the first seven alone
  // would not show what follows them.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &y, &mo, &d, &h, &mi, &s, &ms,
                  &tail) != 8 ||
      tail != 'Z')
    return std::nullopt;
  using namespace std::chrono;
  const year_month_day day{year(y), month(static_cast<unsigned>(mo)),
                           std::chrono::day(static_cast<unsigned>(d))};
  // ok() refuses dates such as February 30. Second 60 is let through for leap seconds, and the sum
  // below carries it over: 23:59:60 becomes 00:00:00 of the next day.
  if (!day.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
  return sys_days(day) + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms);
}

std::string toJsonLine(const EventRecord& record) {
  Json doc = Json::object();
  doc["id"] = record.session + "-" + std::to_string(record.sequence);
  doc["session"] = record.session;
  if (!record.user.empty()) doc["user"] = record.user;
  doc["time"] = isoTime(record.time);
  doc["name"] = record.name;
  Json params = Json::object();
  // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 is written as
  // a=3, b=2.
  for (const auto& [key, value] : record.params) params[key] = valueJson(value);
  doc["params"] = std::move(params);
  return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<EventRecord> parseJsonLine(std::string_view line) {
  Json doc = Json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  EventRecord record;
  record.name = textField(doc, "name");
  record.session = textField(doc, "session");
  record.user = textField(doc, "user");
  auto time = parseIsoTime(textField(doc, "time"));
  // Name and time are required; a missing session or user just stays empty.
  if (record.name.empty() || !time) return std::nullopt;
  record.time = *time;
  const std::string id = textField(doc, "id");
  // The session may contain dashes itself, so the number is taken after the last one: "ab-cd-7"
  // gives 7. Without a dash the sequence stays 0.
  if (const size_t dash = id.rfind('-'); dash != std::string::npos) {
    record.sequence = std::strtoull(id.c_str() + dash + 1, nullptr, 10);
  }
  auto params = doc.find("params");
  if (params == doc.end() || !params->is_object()) return std::nullopt;
  for (const auto& [key, value] : params->items()) {
    auto parsed = valueFrom(value);
    if (!parsed) return std::nullopt;
    record.params.emplace_back(key, std::move(*parsed));
  }
  return record;
}

}  // namespace sdk
