#pragma once
// The game as the program runs it: loads the level catalogue and the word list, picks the
// sound (the speakers in a window, silence otherwise), builds the game scene under the app's
// root and, with --autoplay N, the player bot, whose result becomes the exit code.
#include "scene/ads_scene.h"

namespace engine {
class App;
struct Options;
struct RunConfig;
struct SceneHooks;
}  // namespace engine

namespace scene {

// developerMode: the settings' developer switch (--developer or "developerMode" in the file);
// ads: the ad network and the player's ads switch from the settings.
void BuildGameForRun(engine::App& app, engine::SceneHooks& hooks, const engine::Options& options,
                     const engine::RunConfig& run, bool developerMode = false,
                     AdsSceneOptions ads = {});

}  // namespace scene
