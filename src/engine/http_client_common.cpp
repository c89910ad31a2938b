// What both HTTP clients (the desktop's and the web build's) share: the response helpers and
// the request calls, which only fill in a job for the client's own submit().
#include <algorithm>
#include <cctype>

#include "engine/http_client.h"

namespace engine {

// Compares byte by byte in lower case, so "Content-Type" and "content-type" are each not less than
// the other and the map treats them as one key.
bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can have.
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  // When one name is a prefix of the other the shorter sorts first: "Accept" before
  // "Accept-Encoding".
  return a.size() < b.size();
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  // Searches by string_view without building a string, which is_transparent on the comparator
  // allows.
  auto it = headers.find(name);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

void HttpClient::get(std::string url, int timeoutMs, Callback callback) {
  get(std::move(url), timeoutMs, kDefaultMaxTextBytes, std::move(callback));
}

void HttpClient::get(std::string url, int timeoutMs, int64_t maxBytes, Callback callback) {
  // The values follow the field order of Job up to callback, so reordering its fields breaks this.
  // submit() fills in answerTo and ticket.
  Job job{std::move(url), std::nullopt, std::nullopt, {}, timeoutMs, std::move(callback)};
  job.maxBytes = maxBytes;
  submit(std::move(job));
}

void HttpClient::download(std::string url, std::filesystem::path filePath, int timeoutMs,
                          Callback callback) {
  download(std::move(url), std::move(filePath), timeoutMs, kDefaultMaxDownloadBytes,
           std::move(callback));
}

void HttpClient::download(std::string url, std::filesystem::path filePath, int timeoutMs,
                          int64_t maxBytes, Callback callback) {
  Job job{std::move(url), std::move(filePath), std::nullopt, {}, timeoutMs, std::move(callback)};
  job.maxBytes = maxBytes;
  submit(std::move(job));
}

void HttpClient::post(std::string url, std::string body, std::string contentType, int timeoutMs,
                      Callback callback) {
  // An empty body still sets postBody, and perform() tests only whether it is set.
  submit(Job{std::move(url), std::nullopt, std::move(body), std::move(contentType), timeoutMs,
             std::move(callback)});
}

}  // namespace engine
