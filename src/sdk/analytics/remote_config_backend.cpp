/*
 * Fetches a flat JSON object of settings over HTTP and serves its values as text, falling back to
 * defaults set in the program. A fetch only fills fetched_; getValue sees the new values after
 * activate() moves them into active_. Each finished fetch stores its outcome in info_ before the
 * callback gets it. Both the queued and the HTTP answer hold a weak reference to alive_, so one
 * that arrives after the backend is destroyed is dropped without calling back.
 */
#include "sdk/analytics/remote_config_backend.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/main_thread_dispatcher.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// A configuration is a handful of values; anything far larger is not one.
constexpr size_t kMaxBody = 1u << 20;
// How long a throttled fetch waits when the server does not say.
constexpr auto kDefaultThrottle = std::chrono::hours(1);
constexpr auto kLongestThrottle = std::chrono::hours(24);

// Strings are kept without their JSON quotes; other values become compact JSON, so 3 is "3" and
// true is "true", which asInt and asBool can read back. Invalid UTF-8 is replaced, since dump
// would otherwise throw.
std::string valueText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The whole header must be a non-negative number of seconds: "120" gives two minutes, "100000" is
// cut to 24 hours (86400 seconds), and a date or "120x" falls back to the default hour.
std::chrono::seconds throttleFor(const engine::HttpResponse& response) {
  if (auto header = response.header("Retry-After")) {
    long seconds = 0;
    auto [end, ec] = std::from_chars(header->data(), header->data() + header->size(), seconds);
    if (ec == std::errc() && end == header->data() + header->size() && seconds >= 0)
      return std::min<std::chrono::seconds>(std::chrono::seconds(seconds), kLongestThrottle);
  }
  return kDefaultThrottle;
}

}  // namespace

// Whole integers are read first, which keeps large ones exact. Otherwise the text may be a
// floating number with no fraction: "3.0" gives 3 and "1e3" gives 1000, while "2.5" and "3 " give
// nothing. The 9.0e18 bound stays below the int64_t maximum of about 9.22e18, so the cast cannot
// overflow.
std::optional<int64_t> ConfigValue::asInt() const {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && end == text.data() + text.size()) return value;
  double number = 0;
  auto [dend, dec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (dec == std::errc() && dend == text.data() + text.size() && std::isfinite(number) &&
      number == std::trunc(number) && std::fabs(number) < 9.0e18)
    return static_cast<int64_t>(number);
  return std::nullopt;
}

std::optional<bool> ConfigValue::asBool() const {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

const char* failureReasonName(FailureReason reason) {
  switch (reason) {
    case FailureReason::None:
      return "None";
    case FailureReason::Invalid:
      return "Invalid";
    case FailureReason::Throttled:
      return "Throttled";
    case FailureReason::Error:
      return "Error";
  }
  return "Error";
}

RemoteConfigBackend::RemoteConfigBackend(std::string url, engine::HttpClient* http, int timeoutMs)
    : url_(std::move(url)), http_(http), timeoutMs_(timeoutMs) {}

RemoteConfigBackend::~RemoteConfigBackend() = default;

void RemoteConfigBackend::setDefaults(std::map<std::string, std::string> defaults) {
  defaults_.clear();
  for (auto& [key, value] : defaults) defaults_.emplace(key, std::move(value));
}

std::optional<std::map<std::string, std::string>> RemoteConfigBackend::parseDocument(
    std::string_view body, std::string* why) {
  if (body.size() > kMaxBody) {
    if (why) *why = "document too large";
    return std::nullopt;
  }
  Json doc = Json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (why) *why = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : doc.items()) {
    // A null entry is left out, so getValue falls through to the default for that key.
    if (!value.is_null()) values[key] = valueText(value);
  }
  return values;
}

void RemoteConfigBackend::fetch(Done done) {
  auto finish = [this, alive = std::weak_ptr<int>(alive_), done](FetchInfo info) {
    if (alive.expired()) return;
    info_ = std::move(info);
    if (done) done(info_);
  };
  if (url_.empty() || !(url_.starts_with("http://") || url_.starts_with("https://"))) {
    // Answer in a later frame all the same, as a real fetch would.
    engine::current().dispatcher.enqueue([finish] {
      finish({FetchStatus::Failure, FailureReason::Error, "no http or https address set", {}});
    });
    return;
  }
  engine::HttpClient& http = http_ ? *http_ : engine::current().http;
  http.get(
      url_, timeoutMs_,
      [this, alive = std::weak_ptr<int>(alive_), finish](const engine::HttpResponse& response) {
        // Checked here as well as in finish, because fetched_ is written before finish runs.
        if (alive.expired()) return;
        FetchInfo info;
        info.status = FetchStatus::Failure;
        // A 503 counts as throttling only with a Retry-After header; without one it is reported as
        // a plain error.
        if (response.status == 429 || (response.status == 503 && response.header("Retry-After"))) {
          info.reason = FailureReason::Throttled;
          info.detail = "HTTP " + std::to_string(response.status);
          info.throttledFor = throttleFor(response);
        } else if (!response.ok()) {
          info.reason = FailureReason::Error;
          info.detail =
              response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        } else if (auto values = parseDocument(response.body, &info.detail)) {
          // Replaces an earlier fetch that was never activated; a failed fetch leaves that one in
          // place.
          fetched_.emplace(values->begin(), values->end());
          info = {FetchStatus::Success, FailureReason::None, {}, {}};
        } else {
          info.reason = FailureReason::Invalid;
        }
        finish(std::move(info));
      });
}

// Replaces the active set whole rather than merging: a key missing from the new document goes back
// to its default. A second call without a new fetch in between returns false and changes nothing.
bool RemoteConfigBackend::activate() {
  if (!fetched_) return false;
  active_ = std::move(*fetched_);
  fetched_.reset();
  return true;
}

ConfigValue RemoteConfigBackend::getValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, ValueSource::Default};
  return {};
}

}  // namespace sdk
