// One frame of a busy screen through the software renderer at 540 x 960: 100 views (rounded
// cells, circles, rectangles, a few pictures) and 40 texts, as a board with its wheel shows.
// The static frame copies cached textures only; the animated one also has ten views pulsing
// and a counter text changing every frame, as during a level's effects.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/text.h"
#include "engine/view.h"

namespace {

using namespace engine;

// A few gradient pictures written once to a temporary asset folder.
std::filesystem::path writePictures() {
  const auto dir = std::filesystem::temp_directory_path() / "cw-bench-frame-render";
  std::filesystem::create_directories(dir / "bg");
  for (int i = 0; i < 3; ++i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        // Rows are stepped by pitch, which may exceed 256 * 4 bytes. RGBA32 fixes the byte order
        // as red, green, blue, alpha on any machine.
        auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = static_cast<Uint8>(x);
        p[1] = static_cast<Uint8>(y);
        p[2] = static_cast<Uint8>(80 * i);
        p[3] = 255;
      }
    IMG_SavePNG(s, (dir / ("bg/pic_" + std::to_string(i) + ".png")).string().c_str());
    SDL_FreeSurface(s);
  }
  return dir;
}

// A 1080 x 1920 canvas holding one background, 99 cells and 40 labels. The app's tree owns the
// views; pulsing and counter merely point into it, so they are valid only as long as app is.
struct Scene {
  App app{{1080, 1920}};
  std::vector<View*> pulsing;
  Text* counter = nullptr;

  Scene() {
    engine::current().resources.setRoots({writePictures()});
    View& root = app.root();
    View* bg = root.addChild("bg");
    bg->setSize(1080, 1920);
    bg->addComponent<Image>()->picture = "bg/pic_0";
    for (int i = 0; i < 99; ++i) {
      View* v = root.addChild("cell");
      // Nine columns and eleven rows: cell 98 is column 8, row 10, placed at x 480, y -500.
      const int col = i % 9, row = i / 9;
      v->setLocalPosition(-480 + col * 120.0f, 800 - row * 130.0f);
      v->setSize(104, 104);
      auto* image = v->addComponent<Image>();
      // The product is reduced before the addition: cell 33 adds 32901 % 32639 = 262 to the base
      // colour. No two of the 99 cells get the same value.
      image->color = Color::hex(0x3080F0 + i * 997 % 0x7F7F);
      image->shape = i % 3 == 0   ? ImageShape::Circle
                     : i % 3 == 1 ? ImageShape::RoundedRect
                                  : ImageShape::Rect;
      image->cornerRadius = 18;
      if (i % 20 == 7) image->picture = "bg/pic_" + std::to_string(1 + i % 2);
      // Picks cells 0, 10 and so on up to 90, ten in all.
      if (i % 10 == 0) pulsing.push_back(v);
    }
    for (int i = 0; i < 40; ++i) {
      View* v = root.addChild("label");
      v->setLocalPosition(-400 + (i % 4) * 260.0f, -300 - (i / 4) * 60.0f);
      v->setSize(240, 60);
      // Every fifth label carries colour markup, so both tagged and plain strings are laid out.
      auto* text =
          v->addComponent<Text>(i % 5 == 0 ? "<color=#FFD35C>BONUS</color> " + std::to_string(i)
                                           : "WORD " + std::to_string(i));
      text->fontSize = 40;
      text->bold = i % 2 == 0;
      text->color = Color::white();
      if (i == 0) counter = text;
    }
  }
};

void BM_StaticFrame(benchmark::State& state) {
  Scene scene;
  OffscreenTarget target(540, 960);
  // Draws through the target's SDL renderer, so it is declared after the target and destroyed
  // before it.
  SdlRenderer renderer(target.renderer());
  renderer.present = false;
  renderer.render(scene.app.root(), scene.app.canvasSize());  // bakes everything once
  for (auto _ : state) {
    renderer.render(scene.app.root(), scene.app.canvasSize());
    // With present off, the flush makes SDL hand over its queued draw commands inside the timed
    // loop; otherwise part of a frame's work could fall outside its own iteration.
    SDL_RenderFlush(target.renderer());
  }
  state.counters["bakes/frame"] = renderer.lastFrame().bakes;
}
BENCHMARK(BM_StaticFrame)->Unit(benchmark::kMillisecond);

void BM_AnimatedFrame(benchmark::State& state) {
  Scene scene;
  OffscreenTarget target(540, 960);
  SdlRenderer renderer(target.renderer());
  renderer.present = false;
  renderer.render(scene.app.root(), scene.app.canvasSize());
  int frame = 0;
  int bakes = 0;
  for (auto _ : state) {
    ++frame;
    // A sawtooth: frame 15 gives 1.04, frame 29 about 1.077, and frame 30 drops back to 1.0.
    const float s = 1.0f + 0.08f * static_cast<float>((frame % 30)) / 30.0f;
    for (View* v : scene.pulsing) v->setScale(s);
    // The number rises every frame, so no earlier counter text can be reused.
    scene.counter->setText("SCORE " + std::to_string(frame));
    renderer.render(scene.app.root(), scene.app.canvasSize());
    SDL_RenderFlush(target.renderer());
    bakes += renderer.lastFrame().bakes;
  }
  // Bakes are summed over the run and divided by the iteration count when reported, whereas the
  // static benchmark reports its last frame alone.
  state.counters["bakes/frame"] = benchmark::Counter(bakes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
