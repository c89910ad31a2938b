/*
 * Collects actions from other threads and runs them in runPending(). Plain actions go straight to
 * queue_; a promised answer holds a ticket in owed_ until deliver() or drop() settles it. In
 * lockstep, runPending() blocks until undelivered_ reaches zero, so each promise has to be settled
 * by another thread.
 */
#include "engine/main_thread_dispatcher.h"

#include <chrono>

#include "engine/engine_context.h"

namespace engine {

void MainThreadDispatcher::enqueue(std::function<void()> action) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
  }
  if (auto* wake = wake_.load()) wake();
}

MainThreadDispatcher::Ticket MainThreadDispatcher::promise() {
  std::lock_guard lock(mutex_);
  const Ticket ticket = nextTicket_++;
  // An empty function marks the ticket as still unanswered; the checks in deliver(), drop() and
  // runPending() rely on that.
  owed_.emplace(ticket, nullptr);
  ++undelivered_;
  return ticket;
}

void MainThreadDispatcher::deliver(Ticket ticket, std::function<void()> answer) {
  // An empty answer stored in owed_ would look like one still to come.
  if (!answer) return drop(ticket);
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    auto it = owed_.find(ticket);
    if (it == owed_.end() || it->second) return;
    --undelivered_;
    // In lockstep the answer stays under its ticket until runPending() collects it; otherwise it
    // joins the queue in order of arrival.
    if (lockstep_.load()) {
      it->second = std::move(answer);
    } else {
      owed_.erase(it);
      queue_.push_back(std::move(answer));
      queued = true;
    }
  }
  answered_.notify_all();
  if (queued)
    if (auto* wake = wake_.load()) wake();
}

void MainThreadDispatcher::drop(Ticket ticket) {
  {
    std::lock_guard lock(mutex_);
    auto it = owed_.find(ticket);
    if (it == owed_.end() || it->second) return;
    owed_.erase(it);
    --undelivered_;
  }
  answered_.notify_all();
}

size_t MainThreadDispatcher::owedCount() const {
  std::lock_guard lock(mutex_);
  return undelivered_;
}

void MainThreadDispatcher::runPending() {
  std::vector<std::function<void()>> batch;
  {
    std::unique_lock lock(mutex_);
    if (lockstep_.load() && undelivered_ != 0) {
      const auto start = std::chrono::steady_clock::now();
      // The wait releases mutex_, which deliver() and drop() need in order to bring the count
      // down.
      answered_.wait(lock, [this] { return undelivered_ == 0; });
      waited_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    batch.swap(queue_);
    // In lockstep every promised answer is here now; outside it only leftovers from a switch.
    for (auto it = owed_.begin(); it != owed_.end();) {
      if (!it->second) {
        ++it;
        continue;
      }
      batch.push_back(std::move(it->second));
      it = owed_.erase(it);
    }
  }
  // Runs without the lock, so an action may enqueue or promise more; what it enqueues lands in
  // queue_ for the next call.
  for (auto& action : batch) action();
}

size_t MainThreadDispatcher::pendingCount() const {
  std::lock_guard lock(mutex_);
  // Answers still being worked on are not counted: a window sleeps meanwhile, and the
  // delivery wakes it.
  size_t delivered = 0;
  for (const auto& [ticket, answer] : owed_) delivered += answer ? 1 : 0;
  return queue_.size() + delivered;
}

}  // namespace engine
