// Routines and delayed calls: timing against the frame clock, nesting, cancellation from
// outside and from inside, and the stop when the owner is hidden or destroyed.
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/time.h"
#include "support/harness.h"

using engine::Routine;
using engine::View;

namespace {

struct Owner : engine::Behaviour {
  std::vector<std::string> log;
  bool flag = false;

  Routine waits(float seconds) {
    log.push_back("begin@" + std::to_string(engine::current().time.frameCount()));
    co_await engine::wait(seconds);
    log.push_back("end@" + std::to_string(engine::current().time.frameCount()));
  }
  Routine child(int n) {
    for (int i = 0; i < n; ++i) co_await engine::nextFrame();
    log.push_back("child" + std::to_string(n));
  }
  Routine parent() {
    co_await child(2);
    log.push_back("after-first");
    co_await child(0);  // finishes without waiting
    log.push_back("after-second");
    co_await engine::until([this] { return flag; });
    log.push_back("flag");
  }
  Routine stopsItself() {
    co_await engine::nextFrame();
    stopAllRoutines();  // takes effect when this routine next waits
    log.push_back("still running");
    co_await engine::nextFrame();
    log.push_back("never");
  }
  Routine forever() {
    for (;;) {
      co_await engine::nextFrame();
      log.push_back("tick");
    }
  }
  Routine deep(int depth) {
    if (depth > 0) co_await deep(depth - 1);
  }
};

struct Fixture : ::testing::Test {
  Owner* owner = nullptr;
  // Must stay declared after owner: the harness builds the scene while it is constructed, and the
  // lambda writes owner. In the other order, owner's nullptr initializer would run afterwards and
  // wipe the pointer.
  test::Harness h{[this](View& scene) { owner = scene.addChild("Owner")->addComponent<Owner>(); }};
};

}  // namespace

TEST_F(Fixture, WaitResumesInTheFirstFrameThatReachesTheTime) {
  h.runFrames(1);  // frame 1
  owner->startRoutine(owner->waits(0.5f));
  // startRoutine() runs the body up to its first wait at once, so "begin" is logged before another
  // frame runs.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"begin@1"}));
  h.runFrames(29);
  EXPECT_EQ(owner->log.size(), 1u);  // 29 frames = 0.483 s
  // The 30th frame after the start brings the clock to 30/60 = 0.5 s, and the frame count to 1 +
  // 30 = 31.
  h.runFrames(1);
  EXPECT_EQ(owner->log.back(), "end@31");
  // wait(0) still yields until the next frame.
  owner->log.clear();
  owner->startRoutine(owner->waits(0));
  EXPECT_EQ(owner->log.size(), 1u);
  h.runFrames(1);
  EXPECT_EQ(owner->log.back(), "end@32");
}

TEST_F(Fixture, GameTimeWaitsFollowTimeScaleRealtimeWaitsDoNot) {
  engine::current().time.setTimeScale(0);
  auto game = owner->startRoutine(owner->waits(0.1f));
  h.runFrames(30);
  EXPECT_TRUE(owner->isRoutineRunning(game));
  struct Real : engine::Behaviour {
    bool done = false;
    Routine run() {
      co_await engine::waitRealtime(0.25f);
      done = true;
    }
  };
  auto* real = owner->view()->addComponent<Real>();
  real->startRoutine(real->run());
  h.runFor(0.25);
  EXPECT_TRUE(real->done);
  engine::current().time.setTimeScale(1);
  h.runFor(0.1);
  EXPECT_FALSE(owner->isRoutineRunning(game));
}

TEST_F(Fixture, NestedRoutinesAndUntil) {
  owner->startRoutine(owner->parent());
  // child(2) ends in the second frame. The rest of parent() then runs on in that same frame,
  // through child(0), until it stops at until(), which gives four entries.
  h.runFrames(2);
  EXPECT_EQ(owner->log,
            (std::vector<std::string>{"child2", "after-first", "child0", "after-second"}));
  h.runFrames(3);
  EXPECT_EQ(owner->log.size(), 4u);
  owner->flag = true;
  h.runFrames(1);
  EXPECT_EQ(owner->log.back(), "flag");
  EXPECT_EQ(owner->routineCount(), 0u);
}

TEST_F(Fixture, ManyNestedRoutinesFinishingAtOnceDoNotGrowTheStack) {
  for (int i = 0; i < 50; ++i) owner->startRoutine(owner->deep(2000));
  // No frame has run, so all 50 chains must have finished inside startRoutine(). If each finished
  // routine resumed its parent through a nested call, the stack would hold about 2000 levels here.
  EXPECT_EQ(owner->routineCount(), 0u);
}

TEST_F(Fixture, StoppingFromInsideIsDeferredAndFromOutsideIsImmediate) {
  owner->startRoutine(owner->stopsItself());
  h.runFrames(3);
  // The routine runs on to its next co_await and ends there, so "never" is not logged. A coroutine
  // may be destroyed only while suspended, which is why the stop has to wait.
  EXPECT_EQ(owner->log, (std::vector<std::string>{"still running"}));
  EXPECT_EQ(owner->routineCount(), 0u);

  owner->log.clear();
  auto r = owner->startRoutine(owner->forever());
  h.runFrames(2);
  owner->stopRoutine(r);
  h.runFrames(2);
  // Two ticks from the frames before the stop, none from the two after it.
  EXPECT_EQ(owner->log.size(), 2u);
  owner->stopRoutine(r);  // a stale handle is harmless
}

TEST_F(Fixture, RoutinesStopWhenTheViewIsHiddenOrDestroyedButNotWhenOnlyDisabled) {
  owner->startRoutine(owner->forever());
  owner->setEnabled(false);
  h.runFrames(1);
  EXPECT_EQ(owner->log.size(), 1u);
  owner->setEnabled(true);
  owner->view()->setActive(false);
  // Hiding clears the routines at once, with no frame in between.
  EXPECT_EQ(owner->routineCount(), 0u);
  EXPECT_FALSE(owner->startRoutine(owner->forever()));  // refused on a hidden view
  owner->view()->setActive(true);
  owner->startRoutine(owner->forever());
  owner->view()->destroy();
  h.runFrames(3);  // destroyed at the end of the first frame; nothing dangles
}

TEST_F(Fixture, DelayedCallsByName) {
  int once = 0, repeat = 0;
  owner->invoke("Once", 0.5f, [&] { ++once; });
  owner->invokeRepeating("Repeat", 0.1f, 0.2f, [&] { ++repeat; });
  EXPECT_TRUE(owner->isInvoking("Once"));
  h.runFor(0.5);
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(owner->isInvoking("Once"));
  EXPECT_EQ(repeat, 3);  // 0.1, 0.3, 0.5
  owner->cancelInvoke("Repeat");
  h.runFor(1.0);
  EXPECT_EQ(repeat, 3);

  // Cancel from inside a call, and calls survive hiding but not destruction.
  owner->invokeRepeating("Self", 0, 0.1f, [&] {
    ++repeat;
    // The call cancels its own repetition while it is running, so it counts once and repeat goes
    // from 3 to 4.
    owner->cancelInvoke("Self");
  });
  owner->invoke("Hidden", 0.2f, [&] { ++once; });
  owner->view()->setActive(false);
  h.runFor(0.3);
  EXPECT_EQ(repeat, 4);
  // "Hidden" came due at 0.2 s while the view was inactive and still ran, taking once from 1 to 2.
  EXPECT_EQ(once, 2);
  owner->invoke("Gone", 0.1f, [&] { ++once; });
  owner->view()->destroy();
  h.runFor(0.3);
  EXPECT_EQ(once, 2);
}
