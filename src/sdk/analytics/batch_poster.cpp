/*
 * Sends one JSON batch as a blocking POST and reduces the answer to what the uploader acts on:
 * status, error text, gzip support and a requested wait. The request goes with the abort flag to
 * engine::httpExchange, and the headers are read only if that reports no error. Nothing is kept
 * between calls, so remembering gzip support and timing retries is left to the caller.
 */
#include "sdk/analytics/batch_poster.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/http_client.h"
#include "engine/http_exchange.h"

namespace sdk {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
  // through unsigned char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What the answer's headers say about the next batches.
void readAnswerHeaders(const engine::net::Answer& answer, PostResult& result) {
  for (const auto& [name, value] : answer.headers) {
    const std::string key = lower(name);
    if (key == "accept-encoding") {
      if (lower(value).find("gzip") != std::string::npos) result.acceptsGzip = true;
    } else if (key == "retry-after") {
      // "120" gives 120; the date form of Retry-After starts with a letter, fails to parse and
      // leaves the field unset, so the caller's own back-off applies.
      long seconds = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
      if (ec == std::errc() && end != value.data() && seconds >= 0)
        result.retryAfterSeconds = seconds;
    }
  }
}

}  // namespace

PostResult postBatch(const std::string& url, const std::string& body, bool gzipped, int timeoutMs,
                     const std::atomic<bool>& abort) {
  engine::net::Request request;
  request.url = url;
  request.postBody = &body;
  request.timeoutMs = engine::effectiveTimeoutMs(timeoutMs);
  request.keepBody = false;
  request.userAgent = "crosswheel/" CW_VERSION;
  request.headers.push_back("Content-Type: application/json");
  if (gzipped) request.headers.push_back("Content-Encoding: gzip");
  // A batch is small; skip the 100-continue round trip curl would add for larger bodies.
  request.headers.push_back("Expect:");
  const engine::net::Answer answer = engine::httpExchange(request, abort);
  PostResult result;
  result.status = answer.status;
  result.error = answer.error;
  if (answer.error.empty()) readAnswerHeaders(answer, result);
  return result;
}

}  // namespace sdk
