// Frame cost of the whole game, headless, at a level waiting for input: with the shipped
// catalogue and with one ten times its size (made at start from the shipped one: every group
// copied with its levels renumbered after the last). A frame must cost the same with both.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app.h"
#include "engine/command_line.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/run_loops.h"
#include "engine/scene_registry.h"
#include "engine/settings.h"
#include "scene/game_main.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;  // the file order is the level order

Json readJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

// Writes level_map and the level files of `copies` catalogues one after another into dir.
void writeCopies(const fs::path& source, const fs::path& dir, int copies) {
  fs::create_directories(dir / "levels");
  const Json shipped = readJson(source / "level_map.json");
  int groups = 0, levels = 0;
  for (const auto& [key, group] : shipped.items()) {
    ++groups;
    for (const auto& [setKey, set] : group["sets"].items())
      levels = std::max(levels, set["bb"].get<int>());
  }
  Json map = Json::object();
  for (int copy = 0; copy < copies; ++copy) {
    int g = 0;
    for (const auto& [key, group] : shipped.items()) {
      const int newGroup = g + copy * groups;
      Json out = group;
      int member = 0;
      for (auto& [setKey, set] : out["sets"].items()) {
        ++member;
        set["aa"] = set["aa"].get<int>() + copy * levels;
        set["bb"] = set["bb"].get<int>() + copy * levels;
        const std::string name =
            "levels/base_level_group_" + std::to_string(g) + "_" + std::to_string(member) + ".json";
        const Json levelsIn = readJson(source / name);
        Json lv = Json::object();
        for (const auto& [lvKey, level] : levelsIn.items()) {
          const int n = level.at("a").get<int>() + copy * levels;
          Json renumbered = level;
          renumbered["a"] = n;
          lv["lv_" + std::to_string(n)] = std::move(renumbered);
        }
        std::ofstream(dir / ("levels/base_level_group_" + std::to_string(newGroup) + "_" +
                             std::to_string(member) + ".json"))
            << lv.dump();
      }
      map["grp_" + std::to_string(newGroup)] = out;
      ++g;
    }
  }
  std::ofstream(dir / "level_map.json") << map.dump(1);
}

struct Game {
  fs::path dir;
  // The start-up keeps references to these for the whole run.
  engine::Options options;
  engine::RunConfig run;
  engine::Settings settings;
  engine::SceneHooks hooks;
  std::unique_ptr<engine::App> app;

  explicit Game(int copies)
      : dir(fs::temp_directory_path() / ("cw-bench-catalogue-" + std::to_string(copies))) {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    fs::remove_all(dir);
    std::vector<fs::path> roots{CW_GENERATED_ASSETS, CW_SOURCE_ASSETS};
    if (copies > 1) {
      writeCopies(CW_SOURCE_ASSETS, dir / "assets", copies);
      roots.insert(roots.begin(), dir / "assets");
    }
    engine::current().resources.setRoots(roots);
    engine::current().prefs.open(dir / "data");
    // Straight to the first level, its tutorial hand already seen: a level waiting for input.
    engine::current().prefs.setInt("Policy", 1);
    engine::current().prefs.setInt("Tut1", 2);
    options.headless = true;
    settings.dataDir = dir / "data";
    run = engine::runConfigFor(options, settings);
    app = std::make_unique<engine::App>();
    scene::BuildGameForRun(*app, hooks, options, run, settings);
    app->step(0);
    for (int i = 0; i < 600; ++i) app->step(engine::RunConfig::kStep);  // the level is up
  }
  ~Game() {
    app.reset();
    engine::current().prefs.close();
    fs::remove_all(dir);
    engine::log::setSink(nullptr);
  }
};

void BM_GameFrame(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  for (auto _ : state) game.app->step(engine::RunConfig::kStep);
  state.counters["behaviours"] = static_cast<double>(engine::current().scenes.behaviours().size());
  state.counters["ticking"] = static_cast<double>(engine::current().scenes.tickingCount());
  state.counters["animated"] = static_cast<double>(engine::current().scenes.animatedCount());
}

}  // namespace

BENCHMARK(BM_GameFrame)
    ->Arg(1)
    ->Arg(10)
    ->ArgName("catalogue_copies")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
