#include "engine/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/worker_pace.h"

namespace engine {
namespace {

void globalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      log::error("http: curl_global_init failed");
  });
}

struct Transfer {
  HttpResponse response;
  std::FILE* file = nullptr;
  const std::atomic<bool>* abort = nullptr;
  int64_t maxBytes = 0;
  int64_t received = 0;
  bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  t->received += static_cast<int64_t>(n);
  if (t->maxBytes > 0 && t->received > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // curl stops the transfer
  }
  if (t->file) return std::fwrite(data, 1, n, t->file);
  t->response.body.append(data, n);
  return n;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    t->response.headers.clear();  // a new answer after a redirect or a 100 Continue
    return n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  const std::string name(trim(line.substr(0, colon)));
  const std::string_view value = trim(line.substr(colon + 1));
  if (name.empty()) return n;
  auto [it, inserted] = t->response.headers.try_emplace(name, value);
  if (!inserted) it->second.append(", ").append(value);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  return t->abort->load() ? 1 : 0;
}

std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
  std::random_device rd;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".part-%08x", rd());
  return file.string() + suffix;
}

}  // namespace

int effectiveTimeoutMs(int requestedMs) {
  static const int ceiling = [] {
    const char* text = std::getenv("CROSSWHEEL_NETWORK_TIMEOUT_MS");
    int value = 0;
    if (text) std::from_chars(text, text + std::strlen(text), value);
    return value > 0 ? value : 0;
  }();
  return ceiling > 0 && (requestedMs <= 0 || requestedMs > ceiling) ? ceiling : requestedMs;
}

HttpClient::HttpClient(int workerCount)
    : workerCount_(workerCount < 1 ? workerThreads(4) : workerCount) {
  globalInitOnce();
  // Made first so it is destroyed after this client, whose workers post to it until joined.
  engine::current().dispatcher;
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::submit(Job job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  job.answerTo = &engine::current().dispatcher;
  job.ticket = job.answerTo->promise();
  queue_.push_back(std::move(job));
  // Workers start with the first request, so a client nobody uses costs no threads.
  if (workers_.empty()) {
    for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { workerLoop(); });
    idle_ += workerCount_;
  }
  // Every worker busy (a slow server holds them): one more, so this job starts now.
  if (static_cast<int>(queue_.size()) > idle_ && static_cast<int>(workers_.size()) < kMaxWorkers) {
    workers_.emplace_back([this] { workerLoop(); });
    ++idle_;
  }
  wake_.notify_one();
}

void HttpClient::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    for (const Job& job : queue_) job.answerTo->drop(job.ticket);
    queue_.clear();
  }
  aborting_.store(true);
  wake_.notify_all();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
  workers_.clear();
}

void HttpClient::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      --idle_;
    }
    pauseInWorker();
    HttpResponse response = perform(job);
    {
      std::lock_guard lock(mutex_);
      ++idle_;
    }
    if (aborting_.load()) {  // shutting down: nobody waits for this answer
      job.answerTo->drop(job.ticket);
      return;
    }
    if (!job.callback) {
      job.answerTo->drop(job.ticket);
      continue;
    }
    job.answerTo->deliver(job.ticket, [callback = std::move(job.callback),
                                       response = std::move(response)] { callback(response); });
  }
}

HttpResponse HttpClient::perform(const Job& job) const {
  Transfer t;
  t.abort = &aborting_;
  t.maxBytes = job.maxBytes;
  std::filesystem::path temp;
  if (job.file) {
    std::error_code ec;
    if (job.file->has_parent_path())
      std::filesystem::create_directories(job.file->parent_path(), ec);
    temp = temporaryBeside(*job.file);
    t.file = std::fopen(temp.c_str(), "wb");
    if (!t.file) {
      t.response.error = "cannot write " + temp.string();
      return t.response;
    }
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    t.response.error = "curl_easy_init failed";
  } else {
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // A connect time-out alone hangs on a silent server: the whole transfer is bounded.
    const int timeoutMs = effectiveTimeoutMs(job.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs > 0 ? timeoutMs : 1));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (job.maxBytes > 0)  // refused at once when the server announces a larger body
      curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "crosswheel/" CW_VERSION);
    curl_slist* headers = nullptr;
    if (job.postBody) {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.postBody->data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(job.postBody->size()));
      const std::string type =
          "Content-Type: " +
          (job.contentType.empty() ? "application/octet-stream" : job.contentType);
      headers = curl_slist_append(headers, type.c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (rc == CURLE_OK) {
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.response.status);
    } else {
      const bool tooLarge = t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED;
      t.response.error = tooLarge       ? "larger than " + std::to_string(t.maxBytes) + " bytes"
                         : errorText[0] ? errorText
                                        : curl_easy_strerror(rc);
      t.response.status = 0;
      t.response.headers.clear();
      t.response.body.clear();
    }
    curl_easy_cleanup(curl);
  }
  if (t.file) {
    const bool written = std::fclose(t.file) == 0;
    std::error_code ec;
    if (t.response.error.empty() && !written) t.response.error = "cannot write " + temp.string();
    if (t.response.error.empty() && !t.response.ok()) {
      t.response.error = "HTTP " + std::to_string(t.response.status);
    }
    if (t.response.error.empty()) {
      std::filesystem::rename(temp, *job.file, ec);
      if (ec)
        t.response.error = "cannot move download to " + job.file->string() + ": " + ec.message();
    }
    if (!t.response.error.empty()) std::filesystem::remove(temp, ec);
  }
  return t.response;
}

}  // namespace engine
