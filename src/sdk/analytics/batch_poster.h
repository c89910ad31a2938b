#pragma once
// One blocking POST of a batch of events, for the event log's own worker thread (the engine's
// HTTP client answers on the main thread, which the worker must not wait for). Only http and
// https addresses are used; the whole transfer is bounded by the time-out and ends early when
// `abort` becomes true.
#include <atomic>
#include <optional>
#include <string>

namespace sdk {

struct PostResult {
  long status = 0;                        // 0 when no answer arrived
  std::string error;                      // empty when an answer arrived
  bool acceptsGzip = false;               // the answer's Accept-Encoding names gzip (RFC 7694)
  std::optional<long> retryAfterSeconds;  // from a Retry-After header in seconds

  bool delivered() const { return error.empty() && status >= 200 && status < 300; }
};

PostResult postBatch(const std::string& url, const std::string& body, bool gzipped, int timeoutMs,
                     const std::atomic<bool>& abort);

}  // namespace sdk
