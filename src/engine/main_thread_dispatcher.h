#pragma once
// The one door from worker threads into game state: a lock-guarded queue of actions that the
// main thread runs once per frame (see the frame order in engine/app.h).
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadDispatcher {
 public:
  // Safe from any thread.
  void enqueue(std::function<void()> action);
  // Main thread only: runs everything queued before the call; actions queued while running
  // wait for the next frame, so a chain of re-posts cannot stall a frame.
  void runPending();
  size_t pendingCount() const;

  // Called (from the posting thread) after each enqueue, so a sleeping window wakes up; the
  // hook must be safe from any thread. Null: none.
  void setWakeHook(void (*hook)()) { wake_.store(hook); }

 private:
  std::atomic<void (*)()> wake_{nullptr};
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
