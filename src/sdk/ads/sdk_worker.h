#pragma once
// The ad network's own thread: a queue of tasks, some due later. An outside SDK delivers its
// events from threads of its own; ours does the same from this one, so the adapter above must
// hand them to the main thread. Destroying the worker drops tasks not yet run and joins.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace sdk::ads {

class SdkWorker : public std::enable_shared_from_this<SdkWorker> {
 public:
  using Task = std::function<void()>;

  SdkWorker();
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  void post(Task task) { postAfter(0, std::move(task)); }
  void postAfter(double seconds, Task task);
  // A poster that outlives the worker safely: after the worker has gone it drops the task.
  std::function<void(Task)> poster();
  bool onWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }
  // Drops the tasks not yet run and waits for the one running; later posts are dropped. The
  // owner stops the worker before it lets go of it, so a task still running can reach it.
  void stop();
  // No task running and none due yet: everything posted so far has run.
  bool settled();
  // From now on delays count on a clock that only advanceClock moves (a lockstep run's frame
  // time), not on the steady clock.
  void useManualClock();
  void advanceClock(double seconds);

 private:
  void loop();
  using Clock = std::chrono::steady_clock;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<Clock::time_point, Task> tasks_;
  bool stopping_ = false;
  bool running_ = false;  // a task is running outside the lock
  bool manualClock_ = false;
  Clock::time_point manualNow_{};
  Clock::time_point now() const { return manualClock_ ? manualNow_ : Clock::now(); }  // locked
  std::thread thread_;
};

}  // namespace sdk::ads
