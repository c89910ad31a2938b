/*
 * Settles how the program is to run, then builds the app and its scene and drives them to an exit
 * code. runConfigFor() merges options, settings and the saved window state into one RunConfig, and
 * runGame() picks the loop for its mode. The headless loop advances the app in fixed steps through
 * timedStep(), which also measures each step when it is given a FrameStats.
 */
#include "engine/run_loops.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/frame_stats.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/null/null_renderer.h"
#include "engine/platform.h"
#include "engine/time.h"
#include "engine/viewport.h"

namespace engine {
namespace {

constexpr int kMinWindowSide = 64;

// A lockstep frame's wait for a worker's answer counts as idle time, not as the frame's cost.
void timedStep(App& app, double delta, FrameStats* stats) {
  if (!stats) return app.step(delta);
  const MainThreadDispatcher& dispatcher = engine::current().dispatcher;
  const double waitedBefore = dispatcher.waitedSeconds();
  const auto start = std::chrono::steady_clock::now();
  app.step(delta);
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double waited = dispatcher.waitedSeconds() - waitedBefore;
  // A step that took 12 ms, 9 of them waiting for a worker, is booked as a 3 ms frame and 9 ms
  // idle. The floor at 0 keeps a wait measured as longer than the step from giving a negative
  // cost.
  stats->addFrame(std::max(took - waited, 0.0));
  stats->addIdle(waited);
  if (app.drewLastStep()) stats->addDrawn(engine::current().time.realtimeAsDouble());
}

}  // namespace

// The opening step of 0 happens even when `until` is 0. If game time advances by the full step,
// 0.05 takes three more steps of 1/60, and the epsilon keeps rounding from adding a fourth.
void stepUntil(App& app, double until, FrameStats* stats) {
  timedStep(app, 0, stats);
  while (!app.quitRequested() && engine::current().time.timeAsDouble() + Time::kEpsilon < until)
    timedStep(app, RunConfig::kStep, stats);
}

RunConfig runConfigFor(const Options& options, const Settings& settings) {
  RunConfig config;
  config.window = options.window.value_or(settings.window);
  // Each side is raised by itself, so 40 x 500 becomes 64 x 500.
  config.window.width = std::max(config.window.width, kMinWindowSide);
  config.window.height = std::max(config.window.height, kMinWindowSide);
  config.fullscreen = options.fullscreen.value_or(settings.fullscreen);
  config.quitAfter = options.quitAfter;
  config.stats = options.stats;
  if (options.screenshotFile) {
    config.mode = RunConfig::Mode::Screenshot;
    config.screenshotFile = *options.screenshotFile;
    // A missing or negative time becomes 0.
    config.screenshotAt = std::max(options.screenshotAt.value_or(0.0), 0.0);
  } else if (options.headless) {
    config.mode = RunConfig::Mode::Headless;
  } else {
    // Set for window mode only, so the other two modes neither read the saved state nor carry a
    // path to it.
    config.windowStateFile = windowStateFile();
    if (const std::optional<WindowState> saved = loadWindowState(config.windowStateFile)) {
      // A size given on the command line also leaves the saved position unused, so the window is
      // centred. Fullscreen is decided separately and can still come from the saved state.
      if (!options.window) {
        config.window = saved->size;
        config.windowPosition = saved->position;
      }
      if (!options.fullscreen) config.fullscreen = saved->fullscreen;
    }
  }
  return config;
}

int runGame(const RunConfig& config, const SceneBuilder& build) {
  const Viewport viewport = Viewport::forOutput(config.window.width, config.window.height);
  App app({viewport.canvasWidth, viewport.canvasHeight});
  app.setScreenSize(config.window.width, config.window.height);
  // Fixed steps never outrun a worker (engine/main_thread_dispatcher.h); a window runs on real
  // time, so its workers answer when they can.
  engine::current().dispatcher.setLockstep(config.mode != RunConfig::Mode::Window);
  SceneHooks hooks;
  // Runs after the screen size and lockstep are set, so both already hold while the scene is
  // built. The hooks it fills are not read until the loop has ended.
  if (build) build(app, hooks);
  int code = 0;
  FrameStats stats;
  FrameStats* measured = config.stats ? &stats : nullptr;
  switch (config.mode) {
    case RunConfig::Mode::Headless:
      code = runHeadless(app, config, measured);
      break;
    case RunConfig::Mode::Screenshot:
      code = runScreenshot(app, config);
      break;
    case RunConfig::Mode::Window:
      code = runWindowed(app, config, measured);
      break;
  }
  // A failure of the loop wins over the scene's own code: 1 from the loop stays 1, while 0 from
  // the loop and 3 from the scene gives 3. The hook is called while the app still exists.
  if (code == 0 && hooks.exitCode) code = hooks.exitCode();
  if (measured) std::printf("%s\n", stats.line().c_str());
  return code;
}

int runHeadless(App& app, const RunConfig& config, FrameStats* stats) {
  NullRenderer renderer;
  app.setRenderer(&renderer);
  if (config.quitAfter) {
    stepUntil(app, *config.quitAfter, stats);
  } else {
    timedStep(app, 0, stats);
    while (!app.quitRequested()) timedStep(app, RunConfig::kStep, stats);
  }
  // The renderer is a local that dies before the app does, so the app must let go of it here.
  app.setRenderer(nullptr);
  return 0;
}

}  // namespace engine
