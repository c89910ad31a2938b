// The fixed order of one frame, as engine/app.h documents it.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/tween.h"
#include "engine_probe.h"
#include "support/harness.h"

using engine::View;

namespace {

// Dereferenced without a check by the callbacks below, so it must point to a live vector before a
// frame runs.
std::vector<std::string>* g_log = nullptr;

// Its first update starts one piece of work of each kind; the order in which they log is the order
// of the phases.
struct Everything : engine::Behaviour {
  void update() override {
    g_log->push_back("update");
    // Logging comes before this guard, so each frame records an update but the work is started
    // once.
    if (armed) return;
    armed = true;
    startRoutine(next());
    startRoutine(atEnd());
    invoke("call", 0, [] { g_log->push_back("invoke"); });
    engine::tween::value(0, 1, 1, [](float) { g_log->push_back("tween"); });
    auto clip = std::make_shared<engine::AnimationClip>(1.0f);
    clip->event(0.02f, [](View&) { g_log->push_back("animator"); });
    auto* anim = view()->addComponent<engine::Animator>();
    anim->addState("s", clip);
    anim->play("s");
    // Made and destroyed within one update: awake and enable run at once, while disable and
    // destroy wait until the tweens have run.
    auto* doomed = view()->addChild("Doomed");
    doomed->addComponent<enginetest::Probe>(g_log, "doomed");
    doomed->destroy();
    engine::current().dispatcher.enqueue([] { g_log->push_back("dispatch"); });
  }
  // Even a wait of 0 does not resume in the frame that started it, so "routine" appears in the
  // second log.
  engine::Routine next() {
    co_await engine::wait(0);
    g_log->push_back("routine");
  }
  engine::Routine atEnd() {
    // Moves the routine into the second frame, so the end it then waits for is that frame's, after
    // its render.
    co_await engine::nextFrame();
    co_await engine::endOfFrame();
    g_log->push_back("endOfFrame");
  }
  bool armed = false;
};

struct LoggingRenderer : engine::Renderer {
  void render(const View&, engine::Vec2) override { g_log->push_back("render"); }
  bool drawsEveryFrame() const override { return true; }
};

}  // namespace

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> log;
  g_log = &log;
  test::Harness h([](View& scene) { scene.addChild("E")->addComponent<Everything>(); });
  LoggingRenderer renderer;
  h.app().setRenderer(&renderer);
  h.runFrames(1);  // everything is armed during this update
  EXPECT_EQ(log,
            (std::vector<std::string>{"update", "doomed.awake", "doomed.enable", "invoke", "tween",
                                      "doomed.disable", "doomed.destroy", "dispatch", "render"}));
  log.clear();
  h.runFrames(1);
  // The invoke and the dispatched call ran once and are gone; the tween has length 1 and still
  // steps.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "tween", "animator", "render",
                                           "endOfFrame"}));
  g_log = nullptr;
}

TEST(FrameOrder, PauseAndResumeReachBehaviours) {
  std::vector<std::string> log;
  test::Harness h(
      [&](View& scene) { scene.addChild("P")->addComponent<enginetest::Probe>(&log, "p"); });
  h.app().setApplicationPaused(true);
  h.app().setApplicationPaused(true);  // no change, no second call
  h.runFrames(1);
  h.app().setApplicationPaused(false);
  h.runFrames(1);
  // The probe logs other callbacks too, such as awake and enable, so the rest is dropped before
  // comparing.
  std::erase_if(log, [](const std::string& s) { return s != "p.pause" && s != "p.resume"; });
  EXPECT_EQ(log, (std::vector<std::string>{"p.pause", "p.resume"}));
}
