// The web build's HTTP client: each request is one `fetch` of the page, started on the main
// thread (a request made on a worker is handed over to it) and bounded by its time-out through
// an AbortController. The answer's body is read piece by piece, so an answer over its size cap
// is cut off as soon as it passes it. Answers come back through the dispatcher, on the main
// thread in a later frame, as on the desktop; a download is written to a temporary file beside
// its place and renamed into it only on a 2xx answer. Addresses may be relative to the page
// (the day clock asks the page's own folder for its Date header).
#include <emscripten.h>
#include <emscripten/threading.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/web/worker_fetch.h"

namespace engine {
namespace {

// clang-format off
EM_JS(void, cw_http_fetch, (int id, const char* url, const char* method, const char* body,
                            int bodyLength, const char* contentType, int timeoutMs,
                            double maxBytes), {
  const transfers = Module.cwHttp || (Module.cwHttp = new Map());
  const transfer = {controller: null, timer: 0, timedOut: false};
  transfers.set(id, transfer);
  const copyText = function(text) {
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  };
  // Hands the outcome to the game once; nothing when the game gave up on the request.
  const answer = function(status, headers, bytes, error) {
    if (transfers.get(id) !== transfer) return;
    transfers.delete(id);
    clearTimeout(transfer.timer);
    let at = 0;
    if (bytes && bytes.length) {
      at = _malloc(bytes.length);
      HEAPU8.set(bytes, at);
    }
    _cw_http_answer(id, status, copyText(headers), at, bytes ? bytes.length : 0, copyText(error));
  };
  let target = null;
  try {
    target = new URL(UTF8ToString(url), document.baseURI);
  } catch (e) {
  }
  if (!target || (target.protocol !== 'http:' && target.protocol !== 'https:')) {
    answer(0, "", null, 'not an http or https address');
    return;
  }
  transfer.controller = new AbortController();
  if (timeoutMs > 0) {
    transfer.timer = setTimeout(function() {
      transfer.timedOut = true;
      transfer.controller.abort();
    }, timeoutMs);
  }
  const init = {method: UTF8ToString(method), signal: transfer.controller.signal,
                cache: 'no-store', redirect: 'follow'};
  if (init.method === 'POST') {
    init.body = HEAPU8.slice(body, body + bodyLength);  // fetch takes no shared memory
    init.headers = {'Content-Type': UTF8ToString(contentType) || 'application/octet-stream'};
  }
  fetch(target.href, init).then(function(response) {
    let headers = "";
    response.headers.forEach(function(value, name) { headers += name + ': ' + value + '\n'; });
    const parts = [];
    let size = 0;
    const finish = function() {
      const bytes = new Uint8Array(size);
      let at = 0;
      parts.forEach(function(part) { bytes.set(part, at); at += part.length; });
      answer(response.status, headers, bytes, null);
    };
    if (!response.body) return finish();
    const reader = response.body.getReader();
    const next = function() {
      return reader.read().then(function(piece) {
        if (piece.done) return finish();
        size += piece.value.length;
        if (maxBytes > 0 && size > maxBytes) {
          answer(response.status, headers, null, 'larger than ' + maxBytes + ' bytes');
          transfer.controller.abort();
          return;
        }
        parts.push(piece.value);
        return next();
      });
    };
    return next();
  }).catch(function(e) {
    answer(0, "", null, transfer.timedOut ? 'timed out after ' + timeoutMs + ' ms'
                                          : (e && e.message) || 'no answer');
  });
});

EM_JS(void, cw_http_abort, (int id), {
  const transfers = Module.cwHttp;
  const transfer = transfers && transfers.get(id);
  if (!transfer) return;
  transfers.delete(id);
  clearTimeout(transfer.timer);
  if (transfer.controller) transfer.controller.abort();
});
// clang-format on

// A request the page is working on, by its id.
struct Transfer {
  HttpClient* owner = nullptr;               // null for a worker's postAndWait
  MainThreadDispatcher* answerTo = nullptr;  // null: the callback runs as soon as it is answered
  std::optional<std::filesystem::path> file;
  HttpClient::Callback callback;
};

// What the main thread needs to start a request.
struct FetchOrder {
  int id = 0;
  std::string url;
  std::string method;
  std::string body;
  std::string contentType;
  int timeoutMs = 0;
  double maxBytes = 0;
};

std::mutex g_transfersMutex;
std::map<int, Transfer> g_transfers;
int g_nextTransfer = 1;

int registerTransfer(Transfer transfer) {
  std::lock_guard lock(g_transfersMutex);
  const int id = g_nextTransfer++;
  g_transfers[id] = std::move(transfer);
  return id;
}

void abortOnMain(int id) { cw_http_abort(id); }

void startFetch(FetchOrder* order) {
  cw_http_fetch(order->id, order->url.c_str(), order->method.c_str(), order->body.data(),
                static_cast<int>(order->body.size()), order->contentType.c_str(), order->timeoutMs,
                order->maxBytes);
  delete order;
}

HttpHeaders parseHeaderLines(std::string_view lines) {
  HttpHeaders headers;
  while (!lines.empty()) {
    const size_t end = lines.find('\n');
    const std::string_view line = lines.substr(0, end);
    lines = end == std::string_view::npos ? std::string_view{} : lines.substr(end + 1);
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos) continue;
    headers[std::string(line.substr(0, colon))] = std::string(line.substr(colon + 2));
  }
  return headers;
}

// Writes a downloaded body under its name, through a temporary file beside it; the error
// when it cannot.
std::string storeDownload(const std::filesystem::path& file, std::string_view body) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  const bool written = out && std::fwrite(body.data(), 1, body.size(), out) == body.size();
  if (out && std::fclose(out) != 0) return "cannot write " + temp.string();
  if (!written) {
    std::filesystem::remove(temp, ec);
    return "cannot write " + temp.string();
  }
  std::filesystem::rename(temp, file, ec);
  if (!ec) return {};
  std::filesystem::remove(temp, ec);
  return "cannot move download to " + file.string();
}

}  // namespace

int effectiveTimeoutMs(int requestedMs) { return requestedMs; }

HttpClient::HttpClient(int workerCount) : workerCount_(workerCount < 1 ? 1 : workerCount) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
  }
  auto* order = new FetchOrder;
  order->url = std::move(job.url);
  order->method = job.postBody ? "POST" : "GET";
  order->body = job.postBody.value_or(std::string());
  order->contentType = job.contentType;
  order->timeoutMs = effectiveTimeoutMs(job.timeoutMs);
  order->maxBytes = static_cast<double>(job.maxBytes);
  order->id = registerTransfer(
      Transfer{this, &engine::current().dispatcher, std::move(job.file), std::move(job.callback)});
  if (emscripten_is_main_runtime_thread())
    startFetch(order);
  else
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &startFetch, order);
}

void HttpClient::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  std::vector<int> dropped;
  {
    std::lock_guard lock(g_transfersMutex);
    for (auto it = g_transfers.begin(); it != g_transfers.end();) {
      if (it->second.owner != this) {
        ++it;
        continue;
      }
      dropped.push_back(it->first);
      it = g_transfers.erase(it);
    }
  }
  if (emscripten_is_main_runtime_thread())
    for (int id : dropped) cw_http_abort(id);
}

HttpResponse postAndWait(const std::string& url, const std::string& body,
                         const std::string& contentType, int timeoutMs,
                         const std::atomic<bool>& abort) {
  HttpResponse response;
  if (emscripten_is_main_runtime_thread()) {
    response.error = "a blocking request on the page's main thread";
    return response;
  }
  struct Waiting {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<HttpResponse> answer;
  };
  auto waiting = std::make_shared<Waiting>();
  auto* order = new FetchOrder;
  order->url = url;
  order->method = "POST";
  order->body = body;
  order->contentType = contentType;
  order->timeoutMs = effectiveTimeoutMs(timeoutMs);
  order->id = registerTransfer(
      Transfer{nullptr, nullptr, std::nullopt, [waiting](const HttpResponse& answer) {
                 std::lock_guard lock(waiting->mutex);
                 waiting->answer = answer;
                 waiting->answered.notify_all();
               }});
  const int id = order->id;
  emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &startFetch, order);
  std::unique_lock lock(waiting->mutex);
  while (!waiting->answer) {
    if (abort.load()) {
      lock.unlock();
      bool pending = false;
      {
        std::lock_guard transfers(g_transfersMutex);
        pending = g_transfers.erase(id) != 0;
      }
      if (pending) emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &abortOnMain, id);
      response.error = "aborted";
      return response;
    }
    waiting->answered.wait_for(lock, std::chrono::milliseconds(50));
  }
  return std::move(*waiting->answer);
}

}  // namespace engine

// The page's answer to request `id`: the texts and the body were allocated for the game, which
// frees them. A request the game gave up on is forgotten.
extern "C" EMSCRIPTEN_KEEPALIVE void cw_http_answer(int id, int status, char* headers, char* body,
                                                    int bodyLength, char* error) {
  using namespace engine;
  std::optional<Transfer> transfer;
  {
    std::lock_guard lock(g_transfersMutex);
    if (auto it = g_transfers.find(id); it != g_transfers.end()) {
      transfer = std::move(it->second);
      g_transfers.erase(it);
    }
  }
  HttpResponse response;
  response.status = status;
  if (headers) response.headers = parseHeaderLines(headers);
  if (body) response.body.assign(body, static_cast<size_t>(bodyLength));
  if (error) response.error = error;
  std::free(headers);
  std::free(body);
  std::free(error);
  if (!transfer || !transfer->callback) return;
  if (transfer->file) {
    if (response.error.empty() && !response.ok())
      response.error = "HTTP " + std::to_string(response.status);
    if (response.error.empty()) response.error = storeDownload(*transfer->file, response.body);
    response.body.clear();
  }
  if (!transfer->answerTo) {
    transfer->callback(response);
    return;
  }
  transfer->answerTo->enqueue([callback = std::move(transfer->callback),
                               response = std::move(response)] { callback(response); });
}
