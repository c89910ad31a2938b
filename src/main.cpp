// Crosswheel: the command line, settings and folders, then the scene and the chosen loop.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/asset_roots.h"
#include "engine/command_line.h"
#include "engine/crash_point.h"
#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/folder_lock.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/run_loops.h"
#include "engine/settings.h"
#include "game/game_context.h"
#include "game/game_services.h"
#include "scene/game_main.h"

namespace {

// Analytics keep their files beside the saves when a data folder is chosen (so runs on
// different folders never mix), otherwise in the state folder.
GameServicesSetup servicesSetup(const engine::Options& options, const engine::Settings& settings) {
  GameServicesSetup setup;
  setup.tracking.enabled = settings.analyticsEnabled;
  setup.tracking.folder = settings.dataDir.empty() ? engine::Paths::stateDir() / "analytics"
                                                   : settings.dataDir / "analytics";
  setup.tracking.eventsUrl = settings.analyticsUrl;
  setup.tracking.attributionKey = settings.attributionDevKey;
  setup.tracking.attributionAppId = settings.attributionAppId;
  setup.remoteConfigUrl = settings.remoteConfigUrl;
  const std::filesystem::path file =
      options.configFile ? *options.configFile : engine::Settings::defaultFile();
  // Only the switch is written, so the flags of this run never end up in the file.
  setup.saveAnalyticsEnabled = [file](bool enabled) {
    engine::saveSwitch(file, "analyticsEnabled", enabled);
  };
  return setup;
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever the shell's umask, what the game writes (the store, the device id, the events, the
  // log, the caches and their folders) stays the player's alone.
  ::umask(::umask(0) | 077);
  const engine::CommandLineResult parsed = engine::parseCommandLine(argc, argv);
  if (parsed.action != engine::CommandLineAction::Run) {
    std::FILE* out = parsed.action == engine::CommandLineAction::ExitOk ? stdout : stderr;
    std::fputs(parsed.message.c_str(), out);
    if (!parsed.message.empty() && parsed.message.back() != '\n') std::fputc('\n', out);
    return parsed.exitCode();
  }
  // The one engine and the one game of this run: every service and component hangs off them.
  engine::EngineContext engine;
  GameContext game;

  const engine::Options& options = parsed.options;
  // The log file first, so that even a bad settings file is reported there.
  engine::log::setVerbose(options.verbose);
  engine::log::openFile(engine::Paths::stateDir() / "crosswheel.log");
  const engine::Settings settings = engine::loadSettings(options);

  const std::filesystem::path dataDir = settings.resolvedDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec)
    engine::log::warning("cannot create the data folder " + dataDir.string() + ": " + ec.message());
  if (int taken = engine::claimDataFolder(dataDir, !options.headless)) return taken;
  engine::current().prefs.open(dataDir);
  // The device identifier lives in the data folder from the start, whoever asks for it first.
  engine::current().device.setDataDir(dataDir);
  engine::armCrashPointFromEnvironment(engine::current().prefs);

  // An artist's folder goes first, so its files replace the generated and committed ones.
  std::vector<std::filesystem::path> roots;
  if (options.assetsDir) roots.push_back(*options.assetsDir);
  for (auto& root : engine::defaultAssetRoots()) roots.push_back(std::move(root));
  engine::current().resources.setRoots(std::move(roots));
  engine::logDefaultAssetRoots();

  if (options.seed) engine::current().random.seed(*options.seed);

  game.StartServices(servicesSetup(options, settings));

  // The ads switch of the settings popup is kept in the settings file itself; the file is read
  // afresh so that the command line's choices are not written into it.
  scene::AdsSceneOptions ads;
  ads.networkAddress = settings.adNetworkAddress;
  ads.cacheDir = engine::Paths::cacheDir() / "ads";
  ads.enabled = settings.adsEnabled;
  ads.saveSwitch = [file = options.configFile ? *options.configFile
                                              : engine::Settings::defaultFile()](bool on) {
    engine::Settings stored = engine::Settings::load(file);
    stored.adsEnabled = on;
    stored.save(file);
  };

  const engine::RunConfig run = engine::runConfigFor(options, settings);
  const int exitCode = engine::runGame(run, [&](engine::App& app, engine::SceneHooks& hooks) {
    scene::BuildGameForRun(app, hooks, options, run, settings, std::move(ads));
  });
  // The bot's run ends at once; a short wait lets a collector receive every event of it.
  if (options.autoplay) game.services().FlushEvents(std::chrono::seconds(5));
  return exitCode;
}
