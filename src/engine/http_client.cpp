/*
 * Runs HTTP requests on background threads and brings their answers back through the dispatcher.
 * submit() takes a ticket and queues the job; workerLoop() pops it, perform() turns it into a
 * net::Request for httpExchange(), and the ticket is then delivered with the callback or dropped.
 * Each queued job has to end in one of those two, since a lockstep frame waits for tickets still
 * owed. mutex_ guards queue_, stopping_ and idle_, while aborting_ is atomic because running
 * transfers read it without the lock.
 */
#include "engine/http_client.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/engine_context.h"
#include "engine/http_exchange.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/sdl/module_loader.h"
#include "engine/worker_pace.h"

namespace engine {
namespace {

// Staying in the target's folder keeps the final rename on one file system, and the random part
// keeps two downloads of one file apart.
std::filesystem::path temporaryBeside(const std::filesystem::path& file) {
  std::random_device rd;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".part-%08x", rd());
  return file.string() + suffix;
}

}  // namespace

net::Answer httpExchange(const net::Request& request, const std::atomic<bool>& abort) {
  // Made once, by the first call. A null result is kept too, so a failed load is not tried again.
  static const net::Transport* transport = [] {
    auto make = reinterpret_cast<net::MakeTransportFn>(moduleEntry(
        net::kNetModuleName, net::kMakeTransportSymbol, "every request fails (no network)"));
    return make ? make() : nullptr;
  }();
  if (!transport) {
    net::Answer answer;
    answer.error = std::string("no network module ") + net::kNetModuleName;
    return answer;
  }
  return transport->exchange(request, abort);
}

int effectiveTimeoutMs(int requestedMs) {
  static const int ceiling = [] {
    const char* text = std::getenv("CROSSWHEEL_NETWORK_TIMEOUT_MS");
    int value = 0;
    if (text) std::from_chars(text, text + std::strlen(text), value);
    return value > 0 ? value : 0;
  }();
  // With a ceiling of 5000, a request for 30000 or 0 gets 5000 and one for 2000 keeps 2000;
  // without a ceiling the request passes unchanged.
  return ceiling > 0 && (requestedMs <= 0 || requestedMs > ceiling) ? ceiling : requestedMs;
}

HttpClient::HttpClient(int workerCount)
    : workerCount_(workerCount < 1 ? workerThreads(4) : workerCount) {
  // Made first so it is destroyed after this client, whose workers post to it until joined.
  engine::current().dispatcher;
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::submit(Job job) {
  std::lock_guard lock(mutex_);
  if (stopping_) return;
  job.answerTo = &engine::current().dispatcher;
  // Taken under mutex_ and before a worker can see the job, so tickets follow queue order whatever
  // order the answers arrive in.
  job.ticket = job.answerTo->promise();
  queue_.push_back(std::move(job));
  // Workers start with the first request, so a client nobody uses costs no threads.
  if (workers_.empty()) {
    for (int i = 0; i < workerCount_; ++i) workers_.emplace_back([this] { workerLoop(); });
    // New workers count as idle before they reach their wait; otherwise the check below would
    // start one thread too many.
    idle_ += workerCount_;
  }
  // Every worker busy (a slow server holds them): one more, so this job starts now.
  if (static_cast<int>(queue_.size()) > idle_ && static_cast<int>(workers_.size()) < kMaxWorkers) {
    // With four workers busy, idle_ is 0 and one queued job makes a fifth; at kMaxWorkers the job
    // waits.
    workers_.emplace_back([this] { workerLoop(); });
    ++idle_;
  }
  wake_.notify_one();
}

void HttpClient::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // These jobs will never run, and a lockstep runPending() would wait for their tickets if they
    // stayed owed.
    for (const Job& job : queue_) job.answerTo->drop(job.ticket);
    queue_.clear();
  }
  aborting_.store(true);
  wake_.notify_all();
  // Joined without holding mutex_, because a worker coming back from its transfer still has to
  // take it.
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
  net::Request request;
  request.url = job.url;
  request.maxBytes = job.maxBytes;
  request.timeoutMs = effectiveTimeoutMs(job.timeoutMs);
  request.followRedirects = true;
  request.acceptEncoding = true;
  request.userAgent = "crosswheel/" CW_VERSION;
  if (job.postBody) {
    // Points into job, which the worker keeps alive until the exchange is over.
    request.postBody = &*job.postBody;
    request.headers.push_back("Content-Type: " + (job.contentType.empty()
                                                      ? "application/octet-stream"
                                                      : job.contentType));
  }
  HttpResponse response;
  std::filesystem::path temp;
  if (job.file) {
    std::error_code ec;
    if (job.file->has_parent_path())
      std::filesystem::create_directories(job.file->parent_path(), ec);
    temp = temporaryBeside(*job.file);
    request.file = std::fopen(temp.c_str(), "wb");
    if (!request.file) {
      response.error = "cannot write " + temp.string();
      return response;
    }
  }
  net::Answer answer = httpExchange(request, aborting_);
  response.status = answer.status;
  response.body = std::move(answer.body);
  response.error = answer.tooLarge ? "larger than " + std::to_string(job.maxBytes) + " bytes"
                                   : std::move(answer.error);
  for (auto& [name, value] : answer.headers) {
    // A first "Vary: a" and a later "vary: b" end up as one entry "Vary" holding "a, b".
    auto [it, inserted] = response.headers.try_emplace(std::move(name), value);
    if (!inserted) it->second.append(", ").append(value);
  }
  if (request.file) {
    // Closed on success and failure alike, and before the rename. Buffered bytes may be written
    // only now, so a full disk can first show here.
    const bool written = std::fclose(request.file) == 0;
    std::error_code ec;
    if (response.error.empty() && !written) response.error = "cannot write " + temp.string();
    if (response.error.empty() && !response.ok()) {
      response.error = "HTTP " + std::to_string(response.status);
    }
    if (response.error.empty()) {
      std::filesystem::rename(temp, *job.file, ec);
      if (ec)
        response.error = "cannot move download to " + job.file->string() + ": " + ec.message();
    }
    // Covers a failed transfer, write, status or rename; the reason already in response.error is
    // kept even if the removal fails.
    if (!response.error.empty()) std::filesystem::remove(temp, ec);
  }
  return response;
}

}  // namespace engine
