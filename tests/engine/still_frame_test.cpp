// Which frames a window may skip (App::isStill), which frames it is handed to draw, and the
// per-frame lists behind them: only behaviours and animations with work are visited, always in
// awake order.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/frame_stats.h"
#include "engine/image.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/particles.h"
#include "engine/scene_registry.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "support/harness.h"

using engine::View;

namespace {

struct Plain : engine::Behaviour {};

// Polls the clock in update(): it animates by itself unless it says otherwise.
struct Clocked : engine::Behaviour {
  void update() override { ++updates; }
  int updates = 0;
};

// Follows another view's width: settled once it has caught up.
struct Follower : engine::Behaviour {
  View* leader = nullptr;
  void update() override { view()->setSize(leader->size().x, 10); }
  bool isAnimating() const override { return false; }
};

struct Named : engine::Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string name;
  Named* wakes = nullptr;  // starts a routine on this one during its own routine phase
  void update() override { log->push_back("update " + name); }
  engine::Routine once() {
    log->push_back("routine " + name);
    co_await engine::nextFrame();
    log->push_back("routine " + name);
    if (wakes) wakes->startRoutine(wakes->once());
  }
};

}  // namespace

TEST(StillFrames, WhatKeepsTheSceneMoving) {
  test::Harness h([](View& scene) { scene.addChild("A")->addComponent<Plain>(); });
  h.runFrames(2);
  EXPECT_TRUE(h.app().isStill());
  View* a = h.root().find("Scene/A");
  auto* plain = a->getComponent<Plain>();

  struct Case {
    const char* what;
    std::function<void()> start;
    double seconds;  // how long it keeps the scene moving
  };
  const std::vector<Case> cases = {
      {"a tween", [&] { engine::tween::scale(a, 2.0f, 0.5f); }, 0.5},
      {"a routine",
       [&] { plain->startRoutine([]() -> engine::Routine { co_await engine::wait(0.5f); }()); },
       0.5},
      {"a delayed call", [&] { plain->invoke("later", 0.5f, [] {}); }, 0.5},
      {"live particles",
       [&] {
         auto* burst = a->addComponent<engine::ParticleBurst>();
         burst->lifetimeMin = burst->lifetimeMax = 0.5f;
         burst->play();
       },
       0.5},
      {"a post to the main thread", [] { engine::current().dispatcher.enqueue([] {}); }, 0},
  };
  for (const Case& c : cases) {
    c.start();
    EXPECT_FALSE(h.app().isStill()) << c.what;
    h.runFor(c.seconds);
    h.runFrames(3);  // the last change is drawn, then one frame shows nothing moved
    EXPECT_TRUE(h.app().isStill()) << c.what;
  }

  h.press(a);
  EXPECT_FALSE(h.app().isStill()) << "a press held";
  h.release();
  h.runFrames(2);
  EXPECT_TRUE(h.app().isStill());
}

TEST(StillFrames, AWaitForAPostedResultGoesOnWithItOrAtItsTimeOut) {
  test::Harness h([](View& scene) { scene.addChild("A")->addComponent<Plain>(); });
  h.runFrames(2);
  auto* plain = h.root().find("Scene/A")->getComponent<Plain>();
  bool arrived = false;
  std::vector<std::string> log;
  auto waiter = [&]() -> engine::Routine {
    co_await engine::untilOrTimeout([&] { return arrived; }, 2.0f);
    log.push_back(arrived ? "result" : "time-out");
  };
  plain->startRoutine(waiter());
  h.runFrames(3);
  EXPECT_NEAR(h.app().secondsUntilWork(), 2.0 - 3.0 / 60, 1.5 / 60);
  // The result comes in a posted call: that call is the frame's work, and the routine goes
  // on in the frame after.
  engine::current().dispatcher.enqueue([&] { arrived = true; });
  EXPECT_EQ(h.app().secondsUntilWork(), 0);
  h.runFrames(1);
  EXPECT_EQ(h.app().secondsUntilWork(), 0) << "set after the check: due at once";
  h.runFrames(1);
  EXPECT_EQ(log, std::vector<std::string>{"result"});

  arrived = false;
  plain->startRoutine(waiter());
  h.runFor(1.9);
  EXPECT_TRUE(log.size() == 1);
  h.runFor(0.2);
  EXPECT_EQ(log, (std::vector<std::string>{"result", "time-out"}));
}

TEST(StillFrames, TimedWaitsOnlyShortenTheSleep) {
  test::Harness h([](View& scene) { scene.addChild("A")->addComponent<Plain>(); });
  h.runFrames(2);
  auto* plain = h.root().find("Scene/A")->getComponent<Plain>();
  const double never = std::numeric_limits<double>::infinity();
  EXPECT_EQ(h.app().secondsUntilWork(), never);
  struct Case {
    const char* what;
    std::function<void()> start;
    double sleep;  // what the window may sleep right after
  };
  const std::vector<Case> cases = {
      {"a routine waiting game time",
       [&] { plain->startRoutine([]() -> engine::Routine { co_await engine::wait(2.0f); }()); },
       2.0},
      {"a routine waiting real time",
       [&] {
         plain->startRoutine([]() -> engine::Routine { co_await engine::waitRealtime(0.5f); }());
       },
       0.5},
      {"a delayed call", [&] { plain->invoke("later", 1.5f, [] {}); }, 1.5},
      {"a routine waiting frame after frame",
       [&] {
         plain->startRoutine([]() -> engine::Routine {
           for (;;) co_await engine::nextFrame();
         }());
       },
       0},
      {"a routine waiting on a condition",
       [&] {
         plain->startRoutine(
             []() -> engine::Routine { co_await engine::until([] { return false; }); }());
       },
       0},
      {"a routine waiting on a posted result, with a time-out",
       [&] {
         plain->startRoutine([]() -> engine::Routine {
           co_await engine::untilOrTimeout([] { return false; }, 3.0f);
         }());
       },
       3.0},
  };
  for (const Case& c : cases) {
    c.start();
    h.runFrames(2);  // the start is drawn; the wait is all that is left
    EXPECT_NEAR(h.app().secondsUntilWork(), c.sleep, 2.5 / 60) << c.what;
    plain->stopAllRoutines();
    plain->cancelInvoke();
    h.runFrames(2);
    EXPECT_EQ(h.app().secondsUntilWork(), never) << c.what;
  }
  // A paused game clock: game-time waits never come due, real-time ones still do.
  plain->startRoutine([]() -> engine::Routine { co_await engine::wait(1.0f); }());
  h.runFrames(2);
  engine::current().time.setTimeScale(0);
  EXPECT_EQ(h.app().secondsUntilWork(), never);
  engine::current().time.setTimeScale(1);
}

TEST(StillFrames, ClockDrivenUpdatesKeepMovingFollowersSettle) {
  Clocked* clocked = nullptr;
  View* leader = nullptr;
  test::Harness h([&](View& scene) {
    leader = scene.addChild("Leader");
    auto* follower = scene.addChild("Follower")->addComponent<Follower>();
    follower->leader = leader;
    clocked = scene.addChild("Clock")->addComponent<Clocked>();
  });
  h.runFrames(3);
  EXPECT_FALSE(h.app().isStill());
  clocked->view()->setActive(false);
  h.runFrames(3);
  EXPECT_TRUE(h.app().isStill()) << "a settled follower lets the scene rest";

  // A change the follower reacts to within the frame keeps frames coming until it settles.
  engine::tween::size(leader, {300, 100}, 0.2f);
  h.runFor(0.2);
  h.runFrames(1);
  EXPECT_FALSE(h.app().isStill());
  h.runFrames(2);
  EXPECT_TRUE(h.app().isStill());
  EXPECT_EQ(h.root().find("Scene/Follower")->size().x, 300);
}

TEST(StillFrames, FramesVisitOnlyBehavioursWithWorkInAwakeOrder) {
  std::vector<std::string> log;
  std::vector<Named*> named;
  test::Harness h([&](View& scene) {
    for (const char* n : {"a", "b", "c"}) {
      auto* b = scene.addChild(n)->addComponent<Named>();
      b->log = &log;
      b->name = n;
      named.push_back(b);
    }
    for (int i = 0; i < 50; ++i) scene.addChild("Plain")->addComponent<Plain>();
  });
  h.runFrames(2);
  // Behaviours without an update of their own leave the list after their first frame.
  EXPECT_EQ(engine::current().scenes.tickingCount(), 3u);

  // Shown again after the others, "a" still comes first; "c" wakes "a"'s routine during the
  // routine phase, after "a" was visited: it runs in the next frame, as in a walk of all.
  named[0]->view()->setActive(false);
  h.runFrames(1);
  named[0]->view()->setActive(true);
  named[2]->wakes = named[0];
  log.clear();
  named[2]->startRoutine(named[2]->once());
  h.runFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"routine c", "update a", "update b", "update c",
                                           "routine c", "routine a", "update a", "update b",
                                           "update c", "routine a"}));
}

TEST(FrameStats, LineReportsQuantilesOfFrameTimes) {
  engine::FrameStats stats;
  EXPECT_EQ(stats.line(),
            "stats: frames 0, drawn 0 (last at 0.0 s), frame p50 0.000 ms, p99 0.000 ms, max 0.000 "
            "ms, idle 0.0 s");
  for (int i = 1; i <= 100; ++i) {
    stats.addFrame(i / 1000.0);
    if (i % 4 == 0) stats.addDrawn(i / 10.0);
  }
  stats.addIdle(2.25);
  EXPECT_EQ(stats.line(),
            "stats: frames 100, drawn 25 (last at 10.0 s), frame p50 50.000 ms, p99 99.000 ms, max "
            "100.000 ms, idle 2.2 s");
  // Slow frames are ranked with the counted ones.
  stats.addFrame(0.25);
  stats.addFrame(0.15);
  EXPECT_EQ(
      stats.line(),
      "stats: frames 102, drawn 25 (last at 10.0 s), frame p50 51.000 ms, p99 150.000 ms, max "
      "250.000 ms, idle 2.2 s");
}

namespace {

// A window's renderer: counts the frames it is handed; settles after `settleFrames` of them.
struct WindowRenderer : engine::Renderer {
  void render(const View&, engine::Vec2) override {
    ++drawn;
    if (unsettled > 0) --unsettled;
  }
  bool settling() const override { return unsettled > 0; }
  int drawn = 0;
  int unsettled = 0;
};

}  // namespace

TEST(StillFrames, AWindowIsHandedOnlyFramesThatShowSomethingNew) {
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
  View* hidden = nullptr;
  test::Harness h([&](View& scene) {
    image = scene.addChild("Box")->addComponent<engine::Image>();
    image->picture = "frame";
    text = scene.addChild("Label")->addComponent<engine::Text>("12");
    hidden = scene.addChild("Hidden");
    hidden->setActive(false);
    hidden->addComponent<engine::Image>();
  });
  WindowRenderer window;
  h.app().setRenderer(&window);
  h.runFrames(1);
  EXPECT_EQ(window.drawn, 1) << "the first frame";
  h.runFor(2.0);
  EXPECT_EQ(window.drawn, 1) << "a still scene";

  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a colour set straight into a widget", [&] { image->color = engine::Color::hex(0x102030); }},
      {"a fill amount", [&] { image->fillAmount = 0.5f; }},
      {"a text", [&] { text->setText("13"); }},
      {"a text's size", [&] { text->fontSize = 60; }},
      {"a view moved", [&] { image->view()->setLocalPosition(40, 0); }},
      {"a view shown", [&] { hidden->setActive(true); }},
      {"a group faded", [&] { h.root().find("Scene")->setOpacity(0.5f); }},
      {"new pixels of a run-time picture",
       [] {
         engine::current().pictures.set("frame", 1, 1, {1, 2, 3, 4});
       }},
      {"the bars' colour",
       [&] {
         h.app().setLetterbox({engine::Color::hex(0x223344), ""});
       }},
      {"the window lost its picture", [&] { h.app().requestRedraw(); }},
  };
  for (const auto& [what, change] : changes) {
    const int before = window.drawn;
    change();
    h.runFrames(1);
    EXPECT_EQ(window.drawn, before + 1) << what;
    h.runFrames(30);
    EXPECT_EQ(window.drawn, before + 1) << what << ", then still";
  }

  // A change set back within the frame shows nothing new.
  image->color = engine::Color::white();
  h.runFrames(1);
  const int before = window.drawn;
  image->color = engine::Color::black();
  image->color = engine::Color::white();
  h.runFrames(5);
  EXPECT_EQ(window.drawn, before);

  // A renderer that has not settled gets frames until it has, then none.
  window.unsettled = 3;
  h.app().requestRedraw();
  EXPECT_FALSE(h.app().isStill());
  h.runFrames(10);
  EXPECT_EQ(window.drawn, before + 3);
  EXPECT_TRUE(h.app().isStill());
  engine::current().pictures.remove("frame");
  h.app().setRenderer(&h.renderer());
}
