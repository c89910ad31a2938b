#pragma once
// A blocking request for a worker thread of the web build (the event log's uploader): the page's
// fetch runs on the main thread as the HTTP client's does, and the worker waits for its answer,
// which arrives as soon as the page has it, not with the next game frame. Never on the main
// thread: it would wait for itself (an error answers at once there).
#include <atomic>
#include <string>

#include "engine/http_client.h"

namespace engine {

// Only http and https addresses; the whole exchange is bounded by timeoutMs and ends early,
// with an error, once `abort` becomes true. The answer's body is dropped.
HttpResponse postAndWait(const std::string& url, const std::string& body,
                         const std::string& contentType, int timeoutMs,
                         const std::atomic<bool>& abort);

}  // namespace engine
