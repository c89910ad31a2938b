// Frame cost of the engine's ticking: 1,000 objects, each with a routine that wakes every
// frame and/or a looping tween, stepped one 1/60 s frame per iteration.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app.h"
#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/tween.h"

namespace {

// Loads an App with many identical objects and measures a single step over them. run() gives every
// object a Ticker and an Image, then starts just the kinds of work named by its flags, so the four
// benchmarks differ in nothing else. The routines loop forever, which keeps the load from running
// out however many iterations are timed.
struct Ticker : engine::Behaviour {
  int frames = 0;
  engine::Routine loop() {
    for (;;) {
      co_await engine::nextFrame();
      ++frames;
    }
  }
  engine::Routine waits() {
    // 0.05 s is about three frames of 1/60 s, so most steps find these routines still asleep.
    for (;;) co_await engine::wait(0.05f);
  }
};

// Separate bits, so kinds can be joined: kRoutines | kTweens is 3, which leaves the kWaits test
// false.
enum Work { kRoutines = 1, kTweens = 2, kWaits = 4 };

void run(benchmark::State& state, int work) {
  const int count = static_cast<int>(state.range(0));
  engine::App app;
  for (int i = 0; i < count; ++i) {
    engine::View* v = app.root().addChild("Obj");
    auto* t = v->addComponent<Ticker>();
    auto* img = v->addComponent<engine::Image>();
    if (work & kRoutines) t->startRoutine(t->loop());
    if (work & kWaits) t->startRoutine(t->waits());
    if (work & kTweens) {
      engine::tween::scale(v, 1.2f, 0.5f).loops(-1, engine::LoopType::Yoyo);
      engine::tween::fade(img, 0.2f, 0.7f).loops(-1, engine::LoopType::Yoyo);
    }
  }
  for (auto _ : state) app.step(1.0 / 60.0);
  // Counts one item per object per frame: 10 steps over 1,000 objects are 10,000 items.
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_RoutinesEveryFrame(benchmark::State& s) { run(s, kRoutines); }
void BM_RoutinesWaiting(benchmark::State& s) { run(s, kWaits); }
void BM_Tweens(benchmark::State& s) { run(s, kTweens); }
void BM_RoutinesAndTweens(benchmark::State& s) { run(s, kRoutines | kTweens); }

}  // namespace

BENCHMARK(BM_RoutinesEveryFrame)->Arg(1000);
BENCHMARK(BM_RoutinesWaiting)->Arg(1000);
BENCHMARK(BM_Tweens)->Arg(1000);
BENCHMARK(BM_RoutinesAndTweens)->Arg(1000);
BENCHMARK_MAIN();
