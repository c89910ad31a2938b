#include "sdk/analytics/event_log.h"

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "sdk/analytics/batch_poster.h"
#include "sdk/analytics/event_file.h"
#include "sdk/analytics/gzip.h"
#include "sdk/analytics/upload_queue.h"

namespace sdk {

using Clock = std::chrono::steady_clock;

struct EventLog::Files {
  explicit Files(const EventLogConfig& c)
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
  // Made first so it is destroyed after this log, whose uploader posts to it until joined.
  engine::current();
  if (!config_.held) startThreads();
}

void EventLog::startThreads() {
  files_ = std::make_unique<Files>(config_);
  writer_ = std::thread([this] { writerLoop(); });
  if (uploading()) uploader_ = std::thread([this] { uploaderLoop(); });
}

void EventLog::release() {
  {
    std::lock_guard lock(mutex_);
    if (!config_.held) return;
    config_.held = false;
  }
  // The writer finds the kept events in the inbox and writes them first.
  startThreads();
}

EventLog::~EventLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  {
    std::lock_guard lock(queueMutex_);
    aborting_.store(true);
  }
  wake_.notify_all();
  uploadWake_.notify_all();
  if (uploader_.joinable()) uploader_.join();
  if (writer_.joinable()) writer_.join();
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
  if (config_.held) return;  // nothing is written while held
  const uint64_t target = handedOver_;
  written_.wait(lock, [&] { return stored_ >= target; });
}

bool EventLog::flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  if (config_.held) return false;
  const uint64_t target = handedOver_;
  written_.wait_for(lock, limit,
                    [&] { return stored_ >= target && (waiting_ == 0 || uploadFailing_); });
  return stored_ >= target && waiting_ == 0;
}

void EventLog::noteWaiting(size_t waiting, std::optional<bool> failing) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = waiting;
    if (failing) uploadFailing_ = *failing;
  }
  written_.notify_all();
}

void EventLog::writerLoop() {
  if (uploading()) {
    // Read before anything new is appended, so a line torn by a crash is never joined to one.
    std::lock_guard queueLock(queueMutex_);
    files_->queue.load();
    queueReady_ = true;
    noteWaiting(files_->queue.size());
  }
  uploadWake_.notify_all();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !inbox_.empty(); });
    if (inbox_.empty()) return;  // stopping, and everything is written
    std::vector<EventRecord> batch;
    batch.swap(inbox_);
    lock.unlock();
    writeBatch(batch);
    lock.lock();
    stored_ += batch.size();
    written_.notify_all();
  }
}

void EventLog::writeBatch(const std::vector<EventRecord>& batch) {
  std::string text;
  std::vector<std::string> lines;
  lines.reserve(batch.size());
  for (const auto& event : batch) {
    lines.push_back(toJsonLine(event));
    text.append(lines.back()).push_back('\n');
  }
  files_->file.append(text);
  if (!uploading()) return;
  std::lock_guard queueLock(queueMutex_);
  files_->queue.push(lines);
  noteWaiting(files_->queue.size());
  uploadWake_.notify_all();
}

void EventLog::uploaderLoop() {
  std::unique_lock queueLock(queueMutex_);
  while (!aborting_.load()) {
    Files& f = *files_;
    if (!queueReady_ || f.queue.empty())
      uploadWake_.wait(queueLock);
    else if (Clock::now() < f.nextAttempt)
      uploadWake_.wait_until(queueLock, f.nextAttempt);
    else
      tryUpload(queueLock);
  }
}

void EventLog::tryUpload(std::unique_lock<std::mutex>& queueLock) {
  Files& f = *files_;
  const std::vector<std::string> lines = f.queue.front(config_.batchSize);
  std::string body = "[";
  for (size_t i = 0; i < lines.size(); ++i) body.append(i ? "," : "").append(lines[i]);
  body.push_back(']');
  UploadReport outcome;
  if (f.useGzip) {
    if (auto packed = gzipCompress(body)) {
      body = std::move(*packed);
      outcome.gzipped = true;
    }
  }
  // The writer keeps appending while the POST runs. The batch stays the queue's front, unless a
  // full queue drops its oldest lines meanwhile: those are the batch's first ones.
  const size_t overflowedBefore = f.queue.overflowed();
  queueLock.unlock();
  const PostResult result =
      postBatch(config_.uploadUrl, body, outcome.gzipped, config_.timeoutMs, aborting_);
  queueLock.lock();
  if (aborting_.load()) return;  // shutting down: the batch stays queued for the next run
  const size_t trimmed = f.queue.overflowed() - overflowedBefore;
  const size_t batchLeft = lines.size() > trimmed ? lines.size() - trimmed : 0;

  const long status = result.status;
  bool backingOff = false;
  const bool refused = result.error.empty() && status >= 400 && status < 500 && status != 408 &&
                       status != 429 && !(status == 415 && outcome.gzipped);
  if (result.delivered()) {
    f.queue.pop(batchLeft);
    outcome.delivered = lines.size();
    if (result.acceptsGzip) f.useGzip = true;
    f.failures = 0;
    f.nextAttempt = Clock::now();
  } else if (status == 415 && outcome.gzipped) {
    // The server no longer takes gzip: the same batch goes again uncompressed at once.
    f.useGzip = false;
    f.nextAttempt = Clock::now();
  } else if (refused) {
    // The server read the batch and will never take it; keeping it would stall every later one.
    engine::log::warning("analytics: the server refused " + std::to_string(lines.size()) +
                         " events (HTTP " + std::to_string(status) + "); they are dropped");
    f.queue.pop(batchLeft);
    f.nextAttempt = Clock::now();
  } else {
    auto delay = config_.firstRetry;
    for (int i = 0; i < f.failures && delay < config_.longestRetry; ++i) delay *= 2;
    if (result.retryAfterSeconds)
      delay = std::max<std::chrono::milliseconds>(delay,
                                                  std::chrono::seconds(*result.retryAfterSeconds));
    delay = std::min(delay, config_.longestRetry);
    if (f.failures == 0) {
      engine::log::warning(
          "analytics: upload failed (" +
          (result.error.empty() ? "HTTP " + std::to_string(status) : result.error) +
          "); retrying with back-off");
    }
    ++f.failures;
    f.nextAttempt = Clock::now() + delay;
    backingOff = true;
  }
  if (!result.delivered())
    outcome.error = result.error.empty() ? "HTTP " + std::to_string(status) : result.error;
  outcome.waiting = f.queue.size();
  noteWaiting(outcome.waiting, backingOff);
  report(std::move(outcome));
}

void EventLog::report(UploadReport outcome) {
  engine::current().dispatcher.enqueue(
      [this, alive = std::weak_ptr<int>(alive_), outcome = std::move(outcome)] {
        // The log is destroyed on the main thread too, so this check cannot race it.
        if (!alive.expired() && reportCallback_) reportCallback_(outcome);
      });
}

}  // namespace sdk
