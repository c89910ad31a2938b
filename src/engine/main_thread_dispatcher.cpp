#include "engine/main_thread_dispatcher.h"

#include "engine/engine_context.h"

namespace engine {

void MainThreadDispatcher::enqueue(std::function<void()> action) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
  }
  if (auto* wake = wake_.load()) wake();
}

void MainThreadDispatcher::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& action : batch) action();
}

size_t MainThreadDispatcher::pendingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
