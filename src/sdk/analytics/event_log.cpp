#include "sdk/analytics/event_log.h"

#include "engine/device_info.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "sdk/analytics/batch_poster.h"
#include "sdk/analytics/event_file.h"
#include "sdk/analytics/gzip.h"
#include "sdk/analytics/upload_queue.h"

namespace sdk {

using Clock = std::chrono::steady_clock;

// What only the worker thread touches.
struct EventLog::Worker {
  Worker(const EventLogConfig& c)
      : file(c.folder / c.fileName, c.rotateBytes, c.keepRotated),
        queue(c.folder / c.queueFileName, c.queueCapacity) {}
  EventFile file;
  UploadQueue queue;
  bool useGzip = false;  // learnt from the server's Accept-Encoding, for this run
  int failures = 0;      // failed attempts in a row
  Clock::time_point nextAttempt = Clock::now();
};

namespace {

bool isWebAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

EventLog::EventLog(EventLogConfig config) : config_(std::move(config)) {
  if (config_.session.empty()) config_.session = engine::DeviceInfo::newUuid();
  if (!config_.uploadUrl.empty() && !isWebAddress(config_.uploadUrl)) {
    // Not logged: an address may carry credentials.
    engine::log::warning("analytics: the upload address is not http or https; uploads stay off");
    config_.uploadUrl.clear();
  }
  if (config_.batchSize < 1) config_.batchSize = 1;
  worker_ = std::make_unique<Worker>(config_);
  // Made first so it is destroyed after this log, whose worker posts to it until joined.
  engine::MainThreadDispatcher::instance();
  thread_ = std::thread([this] { workerLoop(); });
}

EventLog::~EventLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  aborting_.store(true);
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void EventLog::record(std::string name, EventValues params) {
  EventRecord event{std::move(name),
                    std::move(params),
                    std::chrono::system_clock::now(),
                    config_.session,
                    user_,
                    0};
  std::lock_guard lock(mutex_);
  if (!collecting_) return;
  event.sequence = nextSequence_++;
  inbox_.push_back(std::move(event));
  ++handedOver_;
  wake_.notify_one();
}

void EventLog::setUserId(std::string user) { user_ = std::move(user); }

void EventLog::setCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collecting_ = enabled;
}

void EventLog::setReportCallback(ReportCallback callback) { reportCallback_ = std::move(callback); }

void EventLog::sync() {
  std::unique_lock lock(mutex_);
  const uint64_t target = handedOver_;
  written_.wait(lock, [&] { return stored_ >= target; });
}

bool EventLog::flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  const uint64_t target = handedOver_;
  return written_.wait_for(lock, limit, [&] { return stored_ >= target && waiting_ == 0; });
}

void EventLog::workerLoop() {
  if (uploading()) worker_->queue.load();
  std::unique_lock lock(mutex_);
  waiting_ = worker_->queue.size();
  for (;;) {
    const bool uploadWaiting = uploading() && !worker_->queue.empty();
    const bool uploadDue = uploadWaiting && Clock::now() >= worker_->nextAttempt;
    if (!inbox_.empty()) {
      std::vector<EventRecord> batch;
      batch.swap(inbox_);
      lock.unlock();
      writeBatch(batch);
      lock.lock();
      stored_ += batch.size();
      waiting_ = worker_->queue.size();
      written_.notify_all();
    } else if (stopping_) {
      return;
    } else if (uploadDue) {
      lock.unlock();
      tryUpload();
      lock.lock();
      waiting_ = worker_->queue.size();
      written_.notify_all();
    } else if (uploadWaiting) {
      wake_.wait_until(lock, worker_->nextAttempt);
    } else {
      wake_.wait(lock);
    }
  }
}

void EventLog::writeBatch(std::vector<EventRecord>& batch) {
  std::string text;
  std::vector<std::string> lines;
  lines.reserve(batch.size());
  for (const auto& event : batch) {
    lines.push_back(toJsonLine(event));
    text.append(lines.back()).push_back('\n');
  }
  worker_->file.append(text);
  if (uploading()) worker_->queue.push(lines);
}

void EventLog::tryUpload() {
  Worker& w = *worker_;
  const std::vector<std::string> lines = w.queue.front(config_.batchSize);
  std::string body = "[";
  for (size_t i = 0; i < lines.size(); ++i) body.append(i ? "," : "").append(lines[i]);
  body.push_back(']');
  UploadReport outcome;
  if (w.useGzip) {
    if (auto packed = gzipCompress(body)) {
      body = std::move(*packed);
      outcome.gzipped = true;
    }
  }
  const PostResult result =
      postBatch(config_.uploadUrl, body, outcome.gzipped, config_.timeoutMs, aborting_);
  if (aborting_.load()) return;  // shutting down: the batch stays queued for the next run

  const long status = result.status;
  const bool refused = result.error.empty() && status >= 400 && status < 500 && status != 408 &&
                       status != 429 && !(status == 415 && outcome.gzipped);
  if (result.delivered()) {
    w.queue.pop(lines.size());
    outcome.delivered = lines.size();
    if (result.acceptsGzip) w.useGzip = true;
    w.failures = 0;
    w.nextAttempt = Clock::now();
  } else if (status == 415 && outcome.gzipped) {
    // The server no longer takes gzip: the same batch goes again uncompressed at once.
    w.useGzip = false;
    w.nextAttempt = Clock::now();
  } else if (refused) {
    // The server read the batch and will never take it; keeping it would stall every later one.
    engine::log::warning("analytics: the server refused " + std::to_string(lines.size()) +
                         " events (HTTP " + std::to_string(status) + "); they are dropped");
    w.queue.pop(lines.size());
    w.nextAttempt = Clock::now();
  } else {
    auto delay = config_.firstRetry;
    for (int i = 0; i < w.failures && delay < config_.longestRetry; ++i) delay *= 2;
    if (result.retryAfterSeconds)
      delay = std::max<std::chrono::milliseconds>(delay,
                                                  std::chrono::seconds(*result.retryAfterSeconds));
    delay = std::min(delay, config_.longestRetry);
    if (w.failures == 0) {
      engine::log::warning(
          "analytics: upload failed (" +
          (result.error.empty() ? "HTTP " + std::to_string(status) : result.error) +
          "); retrying with back-off");
    }
    ++w.failures;
    w.nextAttempt = Clock::now() + delay;
  }
  if (!result.delivered())
    outcome.error = result.error.empty() ? "HTTP " + std::to_string(status) : result.error;
  outcome.waiting = w.queue.size();
  report(std::move(outcome));
}

void EventLog::report(UploadReport outcome) {
  engine::MainThreadDispatcher::instance().enqueue(
      [this, alive = std::weak_ptr<int>(alive_), outcome = std::move(outcome)] {
        // The log is destroyed on the main thread too, so this check cannot race it.
        if (!alive.expired() && reportCallback_) reportCallback_(outcome);
      });
}

}  // namespace sdk
