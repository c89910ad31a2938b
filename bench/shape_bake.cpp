// Baking shapes in the frame that first shows them: a screen-sized gradient sky, a large
// rounded plate and a small round button, at the sizes a 540 x 960 window draws them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/sdl/shape_baker.h"

namespace {

engine::ShapeKey keyOf(engine::BakedShape shape, int w, int h, int radius, bool gradient) {
  engine::ShapeKey key;
  key.shape = shape;
  key.width = w;
  key.height = h;
  key.radius = radius;
  key.rgb = 0xFFFFFF;
  key.hasGradient = gradient;
  key.gradient = {0x4DFFFFFFu, 0x4DFFFFFFu, 0x40000000u, 0x40000000u};
  return key;
}

void bake(benchmark::State& state, const engine::ShapeKey& key) {
  for (auto _ : state) {
    SDL_Surface* surface = engine::bakeShape(key);
    benchmark::DoNotOptimize(surface);
    SDL_FreeSurface(surface);
  }
}

void BM_BakeScreenGradient(benchmark::State& state) {
  bake(state, keyOf(engine::BakedShape::Rect, 540, 960, 0, true));
}
BENCHMARK(BM_BakeScreenGradient)->Unit(benchmark::kMillisecond);

void BM_BakeRoundedPlate(benchmark::State& state) {
  bake(state, keyOf(engine::BakedShape::RoundedRect, 500, 250, 40, false));
}
BENCHMARK(BM_BakeRoundedPlate)->Unit(benchmark::kMillisecond);

void BM_BakeRoundedGradientPlate(benchmark::State& state) {
  bake(state, keyOf(engine::BakedShape::RoundedRect, 500, 250, 40, true));
}
BENCHMARK(BM_BakeRoundedGradientPlate)->Unit(benchmark::kMillisecond);

void BM_BakeButtonCircle(benchmark::State& state) {
  bake(state, keyOf(engine::BakedShape::Circle, 60, 60, 30, false));
}
BENCHMARK(BM_BakeButtonCircle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
