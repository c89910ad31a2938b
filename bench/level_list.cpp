// The level list with the shipped catalogue: building every row (done unseen, a few rows per
// frame, while the game loads), one frame of the open list's logic with a member unfolded,
// and drawing that frame with the software renderer at 540 x 960.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/null/null_renderer.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/scroll_view.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/view.h"
#include "scene/level_screen_scene.h"
#include "ui/ui_level_screen.h"

namespace {

struct ListScene {
  LevelMapManager catalogue;
  GameDictionary words;
  engine::NullRenderer nullRenderer;
  std::unique_ptr<engine::App> app;
  scene::LevelScreenScene built;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "cw-bench-levels";
  bool ok = false;

  ListScene() {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    engine::current().resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
    if (content::loadGameContent(catalogue, words)) return;
    engine::current().prefs.open(dir);
    auto& prefs = engine::current().prefs;
    prefs.setInt("MaxGroup", 40);
    prefs.setInt("MaxMember", 3);
    prefs.setInt("MaxLevel", 3600);
    app = std::make_unique<engine::App>();
    app->setRenderer(&nullRenderer);
    auto scene = engine::View::make("Scene");
    built = scene::BuildLevelScreen(*scene, app->canvasSize().y);
    app->root().adopt(std::move(scene));
    ok = true;
  }
  ~ListScene() {
    app.reset();
    engine::current().prefs.close();
    std::filesystem::remove_all(dir);
    engine::log::setSink(nullptr);
  }
  void openList() {
    built.root->setActive(true);
    built.screen->scrollView->setActive(true);  // as the screen controller does on opening
    built.screen->isFirtLoadDone = true;
    built.screen->Open();
    for (int i = 0; i < 60; ++i) app->step(1.0 / 60.0);
  }
};

void BM_BuildAllRows(benchmark::State& state) {
  ListScene s;
  if (!s.ok) return state.SkipWithError("no shipped content");
  s.built.root->setActive(true);
  for (auto _ : state) s.built.screen->LoadUI();
  state.counters["rows"] = static_cast<double>(s.built.screen->lstGroupItem.size());
}
BENCHMARK(BM_BuildAllRows)->Unit(benchmark::kMillisecond);

void BM_OpenListFrame(benchmark::State& state) {
  ListScene s;
  if (!s.ok) return state.SkipWithError("no shipped content");
  s.openList();
  for (auto _ : state) s.app->step(1.0 / 60.0);
}
BENCHMARK(BM_OpenListFrame)->Unit(benchmark::kMicrosecond);

void BM_OpenListDraw(benchmark::State& state) {
  ListScene s;
  if (!s.ok) return state.SkipWithError("no shipped content");
  s.openList();
  engine::OffscreenTarget target(540, 960);
  engine::SdlRenderer renderer(target.renderer());
  renderer.present = false;
  renderer.render(s.app->root(), s.app->canvasSize());  // bakes once
  float offset = 0;
  for (auto _ : state) {
    // Scrolling a little each frame, as a player browsing the list.
    offset += 6;
    if (engine::ScrollView* scroll = s.built.screen->Scroll()) scroll->setOffset(offset);
    s.app->step(1.0 / 60.0);
    renderer.render(s.app->root(), s.app->canvasSize());
    SDL_RenderFlush(target.renderer());
  }
}
BENCHMARK(BM_OpenListDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
