// The web build's HTTP client: no requests leave the page yet, so every request is answered at
// once, on the main thread through the dispatcher as on the desktop, with an error.
#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/main_thread_dispatcher.h"

namespace engine {

int effectiveTimeoutMs(int requestedMs) { return requestedMs; }

HttpClient::HttpClient(int workerCount) : workerCount_(workerCount < 1 ? 1 : workerCount) {}

HttpClient::~HttpClient() { shutdown(); }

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
