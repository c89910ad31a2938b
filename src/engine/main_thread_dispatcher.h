#pragma once
// The one door from worker threads into game state: a lock-guarded queue of actions that the
// main thread runs once per frame (see the frame order in engine/app.h).
//
// In lockstep runs (headless, screenshots, tests) the frame clock must not outrun a worker:
// work handed to a worker whose answer the game waits for is promised first, and runPending
// waits until every promised answer has been delivered before it runs the queue, so the answer
// lands in the frame after the request however busy the machine is. Answers run in the order
// they were promised, after the actions queued plainly. (A worker with a queue of its own, the
// ad network's, is waited for where the main thread hands it work instead.)
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
 public:
  // Safe from any thread.
  void enqueue(std::function<void()> action);
  // Main thread only: runs everything queued before the call; actions queued while running
  // wait for the next frame, so a chain of re-posts cannot stall a frame. In lockstep it first
  // waits for every promised answer.
  void runPending();
  size_t pendingCount() const;

  // Called (from the posting thread) after each enqueue, so a sleeping window wakes up; the
  // hook must be safe from any thread. Null: none.
  void setWakeHook(void (*hook)()) { wake_.store(hook); }

  void setLockstep(bool on) { lockstep_.store(on); }
  bool lockstep() const { return lockstep_.load(); }

  // An answer a worker owes the main thread (any thread): deliver it, or drop it when the work
  // is abandoned (a shutdown). Outside lockstep a delivered answer is queued at once.
  using Ticket = uint64_t;
  Ticket promise();
  void deliver(Ticket ticket, std::function<void()> answer);
  void drop(Ticket ticket);
  // Answers promised and not yet delivered or dropped.
  size_t owedCount() const;
  // Seconds runPending has spent waiting for promised answers (main thread only): the frame
  // clock stood still meanwhile, so a frame's cost leaves it out.
  double waitedSeconds() const { return waited_; }

 private:
  std::atomic<void (*)()> wake_{nullptr};
  std::atomic<bool> lockstep_{false};
  mutable std::mutex mutex_;
  std::condition_variable answered_;
  std::vector<std::function<void()>> queue_;
  Ticket nextTicket_ = 1;
  std::map<Ticket, std::function<void()>> owed_;  // empty function: not delivered yet
  size_t undelivered_ = 0;
  double waited_ = 0;
};

}  // namespace engine
