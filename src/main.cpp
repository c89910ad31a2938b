// Crosswheel: the command line, settings and folders, then the scene and the chosen loop.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/command_line.h"
#include "engine/crash_point.h"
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
#include "scene/game_main.h"

int main(int argc, char** argv) {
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
  engine::PrefsStore::instance().open(dataDir);
  engine::armCrashPointFromEnvironment(engine::PrefsStore::instance());

  // An artist's folder goes first, so its files replace the generated and committed ones.
  std::vector<std::filesystem::path> roots;
  if (options.assetsDir) roots.push_back(*options.assetsDir);
  roots.insert(roots.end(), {CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
  engine::Resources::instance().setRoots(std::move(roots));

  if (options.seed) engine::Random::seed(*options.seed);

  const engine::RunConfig run = engine::runConfigFor(options, settings);
  return engine::runGame(run, [&](engine::App& app, engine::SceneHooks& hooks) {
    scene::BuildGameForRun(app, hooks, options, run, settings.developerMode);
  });
}
