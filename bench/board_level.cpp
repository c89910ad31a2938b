// One level played headless through the real input path (press, enter, release on the letter
// buttons), with the shipped content: the CPU cost of a frame of board logic, no drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "board/btn_char.h"
#include "board/map_manager.h"
#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/null/null_renderer.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/view.h"
#include "scene/board_scene.h"

namespace {

// Drives the app one frame at a time and keeps the time of each step in microseconds. Waits,
// traces and the end sequence all run through frame(), so the percentiles cover them too. Both
// pointers are borrowed and must outlive this object.
struct Bench {
  engine::App* app;
  MapManager* board;
  std::vector<double> frameMicros;

  void frame() {
    auto t0 = std::chrono::steady_clock::now();
    app->step(1.0 / 60.0);
    auto t1 = std::chrono::steady_clock::now();
    frameMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Tests done before each frame, so a condition already true costs no frame, and once more after
  // the last, so success in the final allowed frame still counts.
  template <typename F>
  bool until(F done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) frame();
    return done();
  }
  // Presses on the first letter, moves to each further one and releases on the last, with a frame
  // after each event. The used list makes a repeated letter take a second button; among several
  // free matches the last in lstBtnChar wins. The word needs at least one letter, as the release
  // reads used.back().
  void trace(const std::string& word) {
    std::vector<BtnChar*> used;
    for (size_t i = 0; i < word.size(); ++i) {
      BtnChar* b = nullptr;
      for (BtnChar* c : board->lstBtnChar)
        if (c->str[0] == word[i] && std::find(used.begin(), used.end(), c) == used.end()) b = c;
      if (!b) return;
      used.push_back(b);
      engine::Vec2 at = b->view()->canvasPosition();
      if (i == 0)
        app->pointerDown(at);
      else
        app->pointerMove(at);
      frame();
    }
    app->pointerUp(used.back()->view()->canvasPosition());
    frame();
  }
};

void BM_PlayOneLevel(benchmark::State& state) {
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  engine::current().resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
  LevelMapManager catalogue;
  GameDictionary words;
  if (auto error = content::loadGameContent(catalogue, words)) {
    state.SkipWithError(error->c_str());
    return;
  }
  auto dir = std::filesystem::temp_directory_path() / "cw-bench-board";
  engine::current().prefs.open(dir);
  engine::current().prefs.setInt("Tut1", 2);
  // A fixed seed gives each run the same random sequence, so timings stay comparable.
  engine::current().random.seed(7);
  engine::NullRenderer renderer;
  engine::App app;
  app.setRenderer(&renderer);
  auto scene = engine::View::make("Scene");
  MapManager* board = BuildBoardScene(*scene);
  app.root().adopt(std::move(scene));
  Bench bench{&app, board, {}};
  bench.frames(2);

  int completed = 0;
  size_t answerCount = 0;
  for (auto _ : state) {
    board->LoadMap(77, 4, 24, 6990);  // one of the largest: 11 answers on an 8 x 8 grid
    bench.frames(20);
    board->ShowStartGame();
    if (!bench.until([&] { return board->isMapLoaded; }, 120)) {
      state.SkipWithError("the wheel never came in");
      // Leaves only the loop, so the store is still closed and the folder removed below.
      break;
    }
    std::vector<std::string> answers;
    for (const InfoWord& w : board->play().answers()) answers.push_back(w.word);
    for (const std::string& w : answers) {
      bench.trace(w);
      // The last answer may end the level, so the end of play also stops this wait; the limit is
      // 120 frames, two simulated seconds.
      bench.until([&] { return !board->isCheckWord || !board->isPlaying; }, 120);
      bench.frames(2);
    }
    if (bench.until([&] { return !board->isPlaying; }, 180)) ++completed;
    answerCount = answers.size();
    bench.frames(90);  // the end sequence
  }
  state.counters["answers"] = static_cast<double>(answerCount);
  state.counters["completed"] = completed;
  // Sorts a copy; with 1000 frames the median is entry 500 and the 99th percentile entry 990.
  std::vector<double> t = bench.frameMicros;
  std::sort(t.begin(), t.end());
  if (!t.empty()) {
    state.counters["frames"] = static_cast<double>(t.size());
    state.counters["median_us"] = t[t.size() / 2];
    state.counters["p99_us"] = t[t.size() * 99 / 100];
  }
  engine::current().prefs.close();
  std::filesystem::remove_all(dir);
  engine::log::setSink(nullptr);
}
BENCHMARK(BM_PlayOneLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
