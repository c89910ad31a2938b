#include "sdk/ads/sdk_worker.h"

#include "engine/platform.h"
#include "engine/worker_pace.h"

namespace sdk::ads {

SdkWorker::SdkWorker() : thread_([this] { loop(); }) {}

SdkWorker::~SdkWorker() { stop(); }

void SdkWorker::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable() && !onWorkerThread()) thread_.join();
}

namespace {
std::chrono::steady_clock::duration durationOf(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(seconds > 0 ? seconds : 0));
}
}  // namespace

void SdkWorker::postAfter(double seconds, Task task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(now() + durationOf(seconds), std::move(task));
  }
  wake_.notify_all();
}

bool SdkWorker::settled() {
  std::lock_guard lock(mutex_);
  return !running_ && (tasks_.empty() || tasks_.begin()->first > now());
}

void SdkWorker::useManualClock() {
  std::lock_guard lock(mutex_);
  if (manualClock_) return;
  manualClock_ = true;
  manualNow_ = Clock::now();  // the delays already set keep their due times
}

void SdkWorker::advanceClock(double seconds) {
  {
    std::lock_guard lock(mutex_);
    if (!manualClock_) return;
    manualNow_ += durationOf(seconds);
  }
  wake_.notify_all();
}

std::function<void(SdkWorker::Task)> SdkWorker::poster() {
  std::weak_ptr<SdkWorker> weak = weak_from_this();
  return [weak](Task task) {
    if (auto worker = weak.lock()) worker->post(std::move(task));
  };
}

void SdkWorker::loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    if (first->first > now()) {
      // A copy: the wait reads it again on waking, when the task may be gone (a stop clears
      // the queue).
      const Clock::time_point due = first->first;
      if (manualClock_)
        wake_.wait(lock);
      else
        wake_.wait_until(lock, due);
      continue;
    }
    Task task = std::move(first->second);
    tasks_.erase(first);
    running_ = true;
    lock.unlock();
    engine::pauseInWorker();
    task();
    lock.lock();
    running_ = false;
  }
  lock.unlock();
  // Decoding pictures here may have left the platform an error text in this thread's storage,
  // which it frees only for threads it made itself.
  engine::releaseThreadState();
}

}  // namespace sdk::ads
