// The web build's HTTP client: no requests leave the page yet, so every request is answered at
// once, on the main thread through the dispatcher as on the desktop, with an error.
#include <cctype>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/main_thread_dispatcher.h"

namespace engine {

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb;
  }
  return a.size() < b.size();
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  auto it = headers.find(name);
  if (it == headers.end()) return std::nullopt;
  return it->second;
}

int effectiveTimeoutMs(int requestedMs) { return requestedMs; }

HttpClient::HttpClient(int workerCount) : workerCount_(workerCount < 1 ? 1 : workerCount) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::get(std::string url, int timeoutMs, Callback callback) {
  get(std::move(url), timeoutMs, kDefaultMaxTextBytes, std::move(callback));
}

void HttpClient::get(std::string url, int timeoutMs, int64_t maxBytes, Callback callback) {
  submit(Job{
      std::move(url), std::nullopt, std::nullopt, {}, timeoutMs, std::move(callback), maxBytes});
}

void HttpClient::download(std::string url, std::filesystem::path filePath, int timeoutMs,
                          Callback callback) {
  download(std::move(url), std::move(filePath), timeoutMs, kDefaultMaxDownloadBytes,
           std::move(callback));
}

void HttpClient::download(std::string url, std::filesystem::path filePath, int timeoutMs,
                          int64_t maxBytes, Callback callback) {
  submit(Job{std::move(url),
             std::move(filePath),
             std::nullopt,
             {},
             timeoutMs,
             std::move(callback),
             maxBytes});
}

void HttpClient::post(std::string url, std::string body, std::string contentType, int timeoutMs,
                      Callback callback) {
  submit(Job{std::move(url), std::nullopt, std::move(body), std::move(contentType), timeoutMs,
             std::move(callback)});
}

void HttpClient::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
  }
  if (!job.callback) return;
  HttpResponse response;
  response.error = "no network in the web build";
  engine::current().dispatcher.enqueue(
      [callback = std::move(job.callback), response = std::move(response)] { callback(response); });
}

void HttpClient::shutdown() {
  std::lock_guard lock(mutex_);
  stopping_ = true;
}

}  // namespace engine
