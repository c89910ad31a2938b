/*
 * Performs one POST with curl on the calling thread and condenses the transfer into a PostResult.
 * postBatch keeps an Exchange on its stack and lends it to curl: onHeader fills in its result
 * while onProgress polls the caller's abort flag. The url, body and flag must stay alive until
 * postBatch returns.
 */
#include "sdk/analytics/batch_poster.h"

#include <curl/curl.h>

#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/http_client.h"

namespace sdk {
namespace {

struct Exchange {
  PostResult result;
  const std::atomic<bool>* abort = nullptr;
};

// Reporting the full count tells curl the data was consumed; a smaller number would fail the
// transfer. Without a write callback curl would print the body to stdout.
size_t ignoreBody(char*, size_t size, size_t count, void*) { return size * count; }

std::string lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// curl passes one header line at a time, without a terminating zero, so the length must come from
// size * count.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t n = size * count;
  const std::string line = lower(std::string_view(data, n));
  if (line.starts_with("http/")) {  // a new answer after a redirect or a 100 Continue
    exchange->result.acceptsGzip = false;
    exchange->result.retryAfterSeconds.reset();
  } else if (line.starts_with("accept-encoding:")) {
    if (line.find("gzip") != std::string::npos) exchange->result.acceptsGzip = true;
  } else if (line.starts_with("retry-after:")) {
    // 12 is the length of "retry-after:". "Retry-After: 120" gives 120, with parsing stopping at
    // the line end; the date form starts with a letter, fails to parse and leaves the value unset.
    std::string_view value = std::string_view(line).substr(12);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    long seconds = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (ec == std::errc() && end != value.data() && seconds >= 0)
      exchange->result.retryAfterSeconds = seconds;
  }
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Any non-zero return makes curl abandon the transfer, which postBatch then reports as an error
  // with status 0.
  return static_cast<Exchange*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

PostResult postBatch(const std::string& url, const std::string& body, bool gzipped, int timeoutMs,
                     const std::atomic<bool>& abort) {
  Exchange exchange;
  exchange.abort = &abort;
  CURL* curl = curl_easy_init();
  if (!curl) {
    exchange.result.error = "curl_easy_init failed";
    return exchange.result;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  timeoutMs = engine::effectiveTimeoutMs(timeoutMs);
  // curl takes 0 as no limit at all, so the smallest value passed is 1 ms.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs > 0 ? timeoutMs : 1));
  // Keeps curl from using signals for time-outs, which is unsuitable in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  // curl keeps this pointer without copying the body. The explicit size below matters because
  // gzipped data can contain zero bytes.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ignoreBody);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
  // Progress callbacks are off by default; without this line the abort flag would not be polled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "crosswheel/" CW_VERSION);
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  if (gzipped) headers = curl_slist_append(headers, "Content-Encoding: gzip");
  // A batch is small; skip the 100-continue round trip curl would add for larger bodies.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  const CURLcode rc = curl_easy_perform(curl);
  if (rc == CURLE_OK) {
    // A 404 or 500 also lands here, with an empty error: judging the status is left to the caller.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &exchange.result.status);
  } else {
    exchange.result.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    exchange.result.status = 0;
  }
  // curl uses the list during the transfer without copying it, so it can be freed only now.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return exchange.result;
}

}  // namespace sdk
