#pragma once
// How the program runs once the scene is built: in a window or offscreen to write one screenshot
// (both the platform back-end's, engine/platform.h), or headless on fixed steps with nothing
// drawn or heard.
//
//   engine::RunConfig run = engine::runConfigFor(options, settings);
//   return engine::runGame(run, [&](engine::App& app, engine::SceneHooks&) {
//   scene::buildPlaceholderScene(app); });
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/command_line.h"
#include "engine/settings.h"
#include "engine/window_state.h"

namespace engine {

class App;
class FrameStats;

struct RunConfig {
  enum class Mode { Window, Headless, Screenshot };
  Mode mode = Mode::Window;
  WindowSize window;  // window units; also the screenshot's pixel size
  bool fullscreen = false;
  std::optional<ScreenPoint> windowPosition;  // the frame's top-left; none: centred
  std::filesystem::path windowStateFile;      // where the window is remembered; empty: nowhere
  std::optional<double> quitAfter;            // seconds of game time
  std::filesystem::path screenshotFile;
  double screenshotAt = 0;  // game time of the captured frame
  bool stats = false;       // print one line of frame times and idle time at exit
  static constexpr double kStep = 1.0 / 60.0;
};

// Screenshot wins over headless, which wins over a window. A window size below 64 x 64 is raised
// to it, so a stray flag cannot make an unusable window. A window remembers its place in the
// state folder (engine/window_state.h): the saved size, place and fullscreen are used unless
// --window or --fullscreen / --windowed say otherwise.
RunConfig runConfigFor(const Options& options, const Settings& settings);

// What a scene may tell the loop once built: its own exit code (a bot that failed, say).
struct SceneHooks {
  std::function<int()> exitCode;
};
using SceneBuilder = std::function<void(App&, SceneHooks&)>;

// Makes the app with the canvas for the window's aspect, builds the scene and runs the mode.
// Returns the process exit code: 1 when the window or the screenshot fails, otherwise the
// scene's exit code (0 when it has none).
int runGame(const RunConfig& config, const SceneBuilder& build);

// Fixed steps with the null renderer until quitAfter (or the app quits); never sleeps.
int runHeadless(App& app, const RunConfig& config, FrameStats* stats = nullptr);
// Fixed steps until game time reaches `until` (or the app asks to quit). The first frame starts
// the behaviours at time 0, as in a window.
void stepUntil(App& app, double until, FrameStats* stats = nullptr);

}  // namespace engine
