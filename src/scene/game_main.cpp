#include "scene/game_main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/command_line.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/run_loops.h"
#include "engine/view.h"
#include "scene/game_scene.h"

namespace scene {
namespace {

constexpr int kContentErrorExitCode = 3;

// Keeps the catalogue and the word list alive exactly as long as the scene.
class ContentHolder : public engine::Component {
 public:
  std::unique_ptr<LevelMapManager> catalogue = std::make_unique<LevelMapManager>();
  std::unique_ptr<GameDictionary> words = std::make_unique<GameDictionary>();
};

}  // namespace

void BuildGameForRun(engine::App& app, engine::SceneHooks& hooks, const engine::Options& options,
                     const engine::RunConfig& run, bool developerMode, AdsSceneOptions ads) {
  auto scene = engine::View::make("Game");
  scene->setSize(app.canvasSize());
  auto* content = scene->addComponent<ContentHolder>();
  if (auto fault = content::loadGameContent(*content->catalogue, *content->words)) {
    // Missing or broken content: one clear line and exit code 3, never a half-loaded game.
    engine::log::error("cannot start: " + *fault);
    hooks.exitCode = [] { return kContentErrorExitCode; };
    app.quit();
    app.root().adopt(std::move(scene));
    return;
  }

  GameSceneOptions game;
  game.developerMode = developerMode;
  ads.lockstep = run.mode != engine::RunConfig::Mode::Window;
  game.ads = std::move(ads);
  if (run.mode == engine::RunConfig::Mode::Window) game.audio = engine::makeAudioBackend(true);
  if (options.autoplay) {
    Autoplay::Options bot;
    bot.levels = *options.autoplay;
    if (options.show == "complete") bot.show = Autoplay::Options::Show::Complete;
    if (options.show == "levels") bot.show = Autoplay::Options::Show::Levels;
    if (options.show == "settings") bot.show = Autoplay::Options::Show::Settings;
    if (options.show == "rewarded") bot.show = Autoplay::Options::Show::Rewarded;
    if (run.mode == engine::RunConfig::Mode::Window) {
      bot.framesPerLetter = 8;  // slow enough to follow by eye
    } else if (run.mode == engine::RunConfig::Mode::Screenshot) {
      bot.framesPerLetter = 4;
      bot.holdTraceAt = run.screenshotAt;
      bot.quitWhenDone = false;  // the picture decides when the run ends
    }
    game.autoplay = bot;
  }
  const GameScene built = BuildGameScene(*scene, app.canvasSize().y, std::move(game));
  if (Autoplay* bot = built.autoplay) {
    hooks.exitCode = [bot] { return bot->finished() ? bot->exitCode() : 0; };
  }
  // Attached last, so every component wakes with its fields wired, as at a scene load.
  app.root().adopt(std::move(scene));
}

}  // namespace scene
