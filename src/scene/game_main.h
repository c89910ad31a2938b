#pragma once
// The game as the program runs it: loads the level catalogue and the word list, then builds the
// first scene, the start gate. When the gate lets this start play, the save store is opened and
// loaded and the game scene replaces it: the sound (the speakers in a window, silence
// otherwise), the screens, the cross promotion when a promotion list is set and, with
// --autoplay N, the player bot, whose result becomes the exit code. A restricted start shows
// its message (in headless mode prints it) and exits with its own code.
#include "scene/ads_scene.h"

namespace engine {
class App;
struct Options;
struct RunConfig;
struct SceneHooks;
struct Settings;
}  // namespace engine

namespace scene {

// `options`, `run` and `settings` (with the flags applied) must outlive the run: the gate may
// hand over later. `ads`: the ad network and the player's ads switch from the settings.
void BuildGameForRun(engine::App& app, engine::SceneHooks& hooks, const engine::Options& options,
                     const engine::RunConfig& run, const engine::Settings& settings,
                     AdsSceneOptions ads = {});

}  // namespace scene
