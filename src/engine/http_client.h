#pragma once
// Web requests through the network module (engine/http_exchange.h): a GET with a text answer, a
// POST, and a download to a file. Requests run on a pool of worker threads that grows while every
// worker is busy (up to kMaxWorkers), so one silent server holding some transfers to their
// time-outs never delays the others; every result comes back only through
// engine::current().dispatcher, so callbacks run on the main thread in a later frame. Each
// request is promised to that queue, so a lockstep run waits for its answer (or its time-out)
// and runs the callback in the next frame's queue, in the order the requests were made.
// Destroying the client (or shutdown()) aborts transfers still running and joins its threads;
// the callbacks of aborted or never-started requests are dropped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class MainThreadDispatcher;

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Header names compare without regard to case; a repeated header keeps its values joined
// with ", ".
using HttpHeaders = std::map<std::string, std::string, CaseInsensitiveLess>;

struct HttpResponse {
  long status = 0;      // the HTTP status, 0 when no answer arrived
  std::string body;     // the answer's body (empty for a download)
  HttpHeaders headers;  // headers of the final answer (after redirects)
  std::string error;    // empty when the exchange completed; a short reason otherwise

  // True for a completed exchange with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
  std::optional<std::string> header(std::string_view name) const;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  // The process-wide client; it is shut down when the process ends.

  // Workers kept at the ready, and the most that run at once (the game makes a handful of
  // requests at a time; more than that wait in the queue).
  static constexpr int kMaxWorkers = 16;
  // The pool starts with workerThreads(4) workers (engine/worker_pace.h).
  explicit HttpClient(int workerCount = 0);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Size caps for callers that name none: an endless answer must neither fill the memory nor
  // the disk before its time-out.
  static constexpr int64_t kDefaultMaxTextBytes = 16ll * 1024 * 1024;
  static constexpr int64_t kDefaultMaxDownloadBytes = 256ll * 1024 * 1024;

  // timeoutMs bounds the whole transfer. Only http and https addresses are fetched. The answer
  // is capped at kDefaultMaxTextBytes.
  void get(std::string url, int timeoutMs, Callback callback);
  // The same with a size cap: an answer over maxBytes is aborted and reported as an error.
  void get(std::string url, int timeoutMs, int64_t maxBytes, Callback callback);
  // Writes the body to a temporary file beside filePath and renames it into place only on a
  // 2xx answer, so a failed download never leaves a half file under the final name. A non-2xx
  // answer is reported as an error ("HTTP 404"). The body is capped at kDefaultMaxDownloadBytes.
  void download(std::string url, std::filesystem::path filePath, int timeoutMs, Callback callback);
  // The same with a size cap: a body over maxBytes is aborted and reported as an error.
  void download(std::string url, std::filesystem::path filePath, int timeoutMs, int64_t maxBytes,
                Callback callback);

  // Sends body with the given content type (the analytics sink posts its event lines).
  void post(std::string url, std::string body, std::string contentType, int timeoutMs,
            Callback callback);

  // Aborts running transfers, drops queued ones and joins the workers. Later requests are
  // dropped too. Safe to call twice.
  void shutdown();

 private:
  struct Job {
    std::string url;
    std::optional<std::filesystem::path> file;
    std::optional<std::string> postBody;
    std::string contentType;
    int timeoutMs = 0;
    Callback callback;
    int64_t maxBytes = 0;  // 0: no cap
    MainThreadDispatcher* answerTo = nullptr;
    uint64_t ticket = 0;  // the answer promised to answerTo
  };
  void submit(Job job);
  void workerLoop();
  HttpResponse perform(const Job& job) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::atomic<bool> aborting_{false};  // read by running transfers
  std::vector<std::thread> workers_;
  int workerCount_;
  int idle_ = 0;  // workers waiting for a job
};

// The time-out a transfer really gets: `requestedMs`, or less when the environment variable
// CROSSWHEEL_NETWORK_TIMEOUT_MS names a smaller positive ceiling (read once). Fault tests use it
// to run every service's time-out in seconds rather than minutes.
int effectiveTimeoutMs(int requestedMs);

}  // namespace engine
