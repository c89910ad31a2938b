#pragma once
// What the network module (crosswheel-net.so, curl_transport.cpp) hands the game: one blocking
// HTTP exchange at a time per calling thread. The game links none of libcurl; the engine loads
// the module with the first request (http_exchange.cpp).
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct Request {
  std::string url;                        // only http and https addresses are fetched
  const std::string* postBody = nullptr;  // POST this when set, otherwise GET
  std::vector<std::string> headers;       // "Name: value" lines sent with the request
  int timeoutMs = 0;                      // bounds the whole transfer
  int64_t maxBytes = 0;                   // a larger answer is aborted; 0: no cap
  std::FILE* file = nullptr;              // the body is written here, else kept in Answer::body
  bool keepBody = true;                   // false: the body is read and dropped
  bool followRedirects = false;
  bool acceptEncoding = false;  // asks for a compressed answer (decoded on arrival)
  std::string userAgent;
};

struct Answer {
  long status = 0;  // 0 when no answer arrived
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // of the final answer, trimmed
  std::string error;                                         // empty when the exchange completed
  bool tooLarge = false;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Returns early, with an error, once `abort` becomes true.
  virtual Answer exchange(const Request& request, const std::atomic<bool>& abort) const = 0;
};

using MakeTransportFn = Transport* (*)();
inline constexpr const char* kMakeTransportSymbol = "crosswheel_make_net_transport";
inline constexpr const char* kNetModuleName = "crosswheel-net.so";

}  // namespace engine::net

extern "C" engine::net::Transport* crosswheel_make_net_transport();
