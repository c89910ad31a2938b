// The web build posts the event batches through the page's fetch (engine/web/worker_fetch.h),
// from the event log's worker, which waits for the answer. The body goes as it is: the web
// build has no gzip.
#include <cctype>
#include <charconv>

#include "engine/web/worker_fetch.h"
#include "sdk/analytics/batch_poster.h"

namespace sdk {

PostResult postBatch(const std::string& url, const std::string& body, bool, int timeoutMs,
                     const std::atomic<bool>& abort) {
  const engine::HttpResponse answer =
      engine::postAndWait(url, body, "application/json", timeoutMs, abort);
  PostResult result;
  result.status = answer.status;
  result.error = answer.error;
  if (const auto encodings = answer.header("accept-encoding"))
    result.acceptsGzip = encodings->find("gzip") != std::string::npos;
  if (const auto retry = answer.header("retry-after")) {
    long seconds = 0;
    const auto [end, ec] = std::from_chars(retry->data(), retry->data() + retry->size(), seconds);
    if (ec == std::errc() && end != retry->data() && seconds >= 0)
      result.retryAfterSeconds = seconds;
  }
  return result;
}

}  // namespace sdk
