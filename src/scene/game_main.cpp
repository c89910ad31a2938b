#include "scene/game_main.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/command_line.h"
#include "engine/component.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/run_loops.h"
#include "engine/settings.h"
#include "engine/view.h"
#include "framework/save/save_game_manager.h"
#include "framework/save/save_store_writer.h"
#include "game/game_context.h"
#include "game/services_pause_relay.h"
#include "game/stored_values.h"
#include "scene/game_scene.h"
#include "scene/promo_scene.h"
#include "scene/start_gate_scene.h"
#include "ui/start_gate.h"

namespace scene {
namespace {

constexpr int kContentErrorExitCode = 3;

// Keeps the catalogue and the word list alive exactly as long as the scene.
class ContentHolder : public engine::Component {
 public:
  ContentHolder() { GameContext::current().dictionary = words.get(); }
  ~ContentHolder() override {
    if (GameContext::current().dictionary == words.get())
      GameContext::current().dictionary = nullptr;
  }
  std::unique_ptr<LevelMapManager> catalogue = std::make_unique<LevelMapManager>();
  std::unique_ptr<GameDictionary> words = std::make_unique<GameDictionary>();
};

GameSceneOptions sceneOptionsFor(const engine::Options& options, const engine::RunConfig& run,
                                 const engine::Settings& settings, AdsSceneOptions ads) {
  GameSceneOptions game;
  game.developerMode = settings.developerMode;
  game.timeSourceUrl = settings.timeSourceUrl;
  game.dailyGift = true;
  game.storePageUrl = settings.storePageUrl;
  game.moreGamesUrl = settings.moreGamesUrl;
  game.privacyPolicyUrl = settings.privacyPolicyUrl;
  game.wordnetDir = settings.wordnetDir;
  // Without a window the run waits for the ad network every frame, so it plays the same way
  // each time.
  ads.lockstep = run.mode != engine::RunConfig::Mode::Window;
  game.ads = std::move(ads);
  if (run.mode == engine::RunConfig::Mode::Window) game.audio = engine::makeAudioBackend(true);
  if (options.autoplay) {
    Autoplay::Options bot;
    bot.levels = *options.autoplay;
    bot.soak = options.soak;
    if (options.show == "complete") bot.show = Autoplay::Options::Show::Complete;
    if (options.show == "levels") bot.show = Autoplay::Options::Show::Levels;
    if (options.show == "settings") bot.show = Autoplay::Options::Show::Settings;
    if (options.show == "daily") bot.show = Autoplay::Options::Show::Daily;
    if (options.show == "rewarded") bot.show = Autoplay::Options::Show::Rewarded;
    if (options.show == "offerwall") bot.show = Autoplay::Options::Show::OfferWall;
    if (options.show == "freegift") bot.show = Autoplay::Options::Show::FreeGift;
    if (options.show == "watchvideo") bot.show = Autoplay::Options::Show::WatchVideo;
    if (options.show == "dailygift") bot.show = Autoplay::Options::Show::DailyGift;
    if (options.show == "rate") bot.show = Autoplay::Options::Show::Rate;
    if (options.show == "novideo") bot.show = Autoplay::Options::Show::NoVideo;
    if (run.mode == engine::RunConfig::Mode::Window) {
      bot.framesPerLetter = 8;  // slow enough to follow by eye
    } else if (run.mode == engine::RunConfig::Mode::Screenshot) {
      bot.framesPerLetter = 4;
      bot.holdTraceAt = run.screenshotAt;
      bot.quitWhenDone = false;  // the picture decides when the run ends
    }
    game.autoplay = bot;
  }
  return game;
}

// The game scene, once the start gate lets this start play: the save store is opened, the
// screens are built (the content is already loaded into `scene`; the ad layer registers its
// record), and once the scene is attached the store is loaded.
void loadGameScene(engine::App& app, engine::SceneHooks& hooks, std::unique_ptr<engine::View> scene,
                   GameSceneOptions options, const engine::Settings& settings) {
  const std::filesystem::path dataDir = settings.resolvedDataDir();
  framework::SaveGameManager& saves = GameContext::current().openSaveStore(dataDir);
  scene->addComponent<framework::SaveStoreWriter>()->store = &saves;
  // Whatever the store held, the screens and the board read valid values.
  ContentHolder* content = scene->getComponent<ContentHolder>();
  mendStoredValues(engine::current().prefs, content ? content->catalogue.get() : nullptr);

  const GameScene built = BuildGameScene(*scene, app.canvasSize().y, std::move(options));
  if (!settings.promoListUrl.empty())
    BuildCrossPromo(*scene, built, settings.promoListUrl, dataDir);
  if (Autoplay* bot = built.autoplay) {
    hooks.exitCode = [bot] { return bot->finished() ? bot->exitCode() : 0; };
  }
  // Attached last, so every component wakes with its fields wired, as at a scene load.
  app.root().adopt(std::move(scene));
  saves.Load(true, true, true);
}

}  // namespace

void BuildGameForRun(engine::App& app, engine::SceneHooks& hooks, const engine::Options& options,
                     const engine::RunConfig& run, const engine::Settings& settings,
                     AdsSceneOptions ads) {
  auto scene = engine::View::make("Game");
  scene->setSize(app.canvasSize());
  auto* content = scene->addComponent<ContentHolder>();
  scene->addComponent<ServicesPauseRelay>();
  std::optional<std::string> fault = content::loadGameContent(*content->catalogue, *content->words);
  if (!fault) fault = content::firstTutorialFault(*content->catalogue);
  if (!fault) fault = content::answerMissingFromWords(*content->catalogue, *content->words);
  if (fault) {
    // Missing or broken content: one clear line and exit code 3, never a half-loaded game.
    engine::log::error("cannot start: " + *fault);
    hooks.exitCode = [] { return kContentErrorExitCode; };
    app.quit();
    app.root().adopt(std::move(scene));
    return;
  }

  // The first scene is the start gate; it hands over to the game scene, which replaces it.
  auto gateScene = engine::View::make("StartGate");
  gateScene->setSize(app.canvasSize());
  StartGate* gate = BuildStartGate(*gateScene, app.canvasSize().y);
  gate->filter.IPSite = settings.geolocationUrl;
  engine::View* gateView = gateScene.get();
  auto pending = std::make_shared<std::unique_ptr<engine::View>>(std::move(scene));
  // Made only then, so a restricted start never opens the sound device.
  gate->onPlay = [&app, &hooks, &options, &run, &settings, gateView, pending, ads] {
    if (!*pending) return;
    loadGameScene(app, hooks, std::move(*pending), sceneOptionsFor(options, run, settings, ads),
                  settings);
    gateView->destroy();
  };
  const bool headless = run.mode == engine::RunConfig::Mode::Headless;
  gate->onRestricted = [&app, &hooks, headless] {
    hooks.exitCode = [] { return framework::PlayerFilter::kRestrictedExitCode; };
    if (!headless) return;  // the message stays until the player closes it
    std::printf("%s\n", framework::PlayerFilter::kRestrictedMessage);
    std::fflush(stdout);
    app.quit();
  };
  gate->onDismiss = [&app] { app.quit(); };
  app.root().adopt(std::move(gateScene));
}

}  // namespace scene
