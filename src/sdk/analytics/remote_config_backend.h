#pragma once
// The remote-config backend: defaults registered by the game, a fetch that GETs one JSON object
// of key to value from the configured address (http or https, e.g. {"ads_rate": 0}), and an
// activation that makes the fetched values the ones read. Every value read says where it came
// from: the remote side, a registered default, or neither (static). Texts stay texts, numbers
// and true/false keep their JSON spelling, arrays and objects are kept as their JSON text.
// The fetch's completion runs on the main thread (the engine's HTTP client answers there).
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class HttpClient;
}

namespace sdk {

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
  std::string text;
  ValueSource source = ValueSource::Static;

  std::optional<int64_t> asInt() const;  // whole numbers only (also "12.0")
  std::optional<bool> asBool() const;    // true/false, 1/0
};

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FailureReason { None, Invalid, Throttled, Error };

const char* failureReasonName(FailureReason reason);  // "Invalid", "Throttled", "Error"

struct FetchInfo {
  FetchStatus status = FetchStatus::NoFetchYet;
  FailureReason reason = FailureReason::None;
  std::string detail;  // why, in a few words ("no address set", "HTTP 500", "not an object")
  std::chrono::seconds throttledFor{};  // for Throttled: how long the server asks us to wait
};

class RemoteConfigBackend {
 public:
  using Done = std::function<void(const FetchInfo&)>;

  // An empty url makes every fetch fail with Error ("no address set").
  explicit RemoteConfigBackend(std::string url, engine::HttpClient* http = nullptr,
                               int timeoutMs = 10000);
  ~RemoteConfigBackend();
  RemoteConfigBackend(const RemoteConfigBackend&) = delete;
  RemoteConfigBackend& operator=(const RemoteConfigBackend&) = delete;

  void setDefaults(std::map<std::string, std::string> defaults);
  // Main thread; `done` runs later on the main thread, never after the backend is gone.
  void fetch(Done done);
  // Fetched values become the active ones; false when there was nothing new to activate.
  bool activate();

  ConfigValue getValue(std::string_view key) const;
  const FetchInfo& info() const { return info_; }

  // What the backend makes of a fetched body: the key-to-value map, or nullopt (Invalid).
  static std::optional<std::map<std::string, std::string>> parseDocument(std::string_view body,
                                                                         std::string* why);

 private:
  std::string url_;
  engine::HttpClient* http_;
  int timeoutMs_;
  std::map<std::string, std::string, std::less<>> defaults_, active_;
  std::optional<std::map<std::string, std::string, std::less<>>> fetched_;
  FetchInfo info_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk
