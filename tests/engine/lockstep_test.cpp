// Lockstep runs: the main-thread queue waits for every promised answer and runs the answers in
// the order they were promised, whichever worker finished first; a free run queues them as
// they come. The ad network's worker counts its delays on the clock it is given.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/main_thread_dispatcher.h"
#include "sdk/ads/sdk_worker.h"

namespace {

using engine::MainThreadDispatcher;

// A dispatcher of its own in the given mode.
struct LockstepQueue {
  explicit LockstepQueue(bool lockstep) { dispatcher.setLockstep(lockstep); }
  MainThreadDispatcher dispatcher;
  std::vector<std::string> ran;
  std::function<void()> note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
};

TEST(Lockstep, AnswersWaitedForRunInPromiseOrderAfterThePlainQueue) {
  LockstepQueue q(true);
  const auto first = q.dispatcher.promise();
  const auto second = q.dispatcher.promise();
  const auto abandoned = q.dispatcher.promise();
  q.dispatcher.enqueue(q.note("plain"));
  // The later promise is answered first, the first one from another thread whenever it gets
  // there: runPending does not return before.
  q.dispatcher.deliver(second, q.note("second"));
  q.dispatcher.drop(abandoned);
  std::thread worker([&] { q.dispatcher.deliver(first, q.note("first")); });
  q.dispatcher.runPending();
  worker.join();
  EXPECT_EQ(q.ran, (std::vector<std::string>{"plain", "first", "second"}));
  EXPECT_EQ(q.dispatcher.owedCount(), 0u);
  EXPECT_EQ(q.dispatcher.pendingCount(), 0u);
}

TEST(Lockstep, AFreeRunQueuesAnswersAsTheyComeAndDoesNotWait) {
  LockstepQueue q(false);
  const auto first = q.dispatcher.promise();
  const auto second = q.dispatcher.promise();
  q.dispatcher.deliver(second, q.note("second"));
  q.dispatcher.runPending();  // the first is still being worked on
  EXPECT_EQ(q.ran, (std::vector<std::string>{"second"}));
  EXPECT_EQ(q.dispatcher.owedCount(), 1u);
  EXPECT_EQ(q.dispatcher.pendingCount(), 0u);  // a window may sleep meanwhile
  q.dispatcher.deliver(first, q.note("first"));
  q.dispatcher.deliver(first, q.note("again"));  // a ticket is answered once
  q.dispatcher.runPending();
  EXPECT_EQ(q.ran, (std::vector<std::string>{"second", "first"}));
}

TEST(Lockstep, TheAdWorkersDelaysRunOnTheClockItIsGiven) {
  auto worker = std::make_shared<sdk::ads::SdkWorker>();
  worker->useManualClock();
  std::atomic<int> ran{0};
  worker->postAfter(5.0, [&] { ++ran; });
  auto idle = [&] {
    while (!worker->settled()) std::this_thread::yield();
  };
  worker->advanceClock(4.9);
  idle();
  EXPECT_EQ(ran, 0);  // however long the real wait: the clock has not reached it
  worker->advanceClock(0.1);
  while (ran == 0) std::this_thread::yield();
  idle();
  EXPECT_EQ(ran, 1);
  worker->stop();
}

}  // namespace
