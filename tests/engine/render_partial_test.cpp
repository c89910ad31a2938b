// A software renderer that redraws only what changed ends each frame with the same pixels as
// one that draws every frame whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/text.h"
#include "engine/view.h"

namespace engine {
namespace {

constexpr int kPartialWidth = 270, kPartialHeight = 480;

View* addBoxTo(View& parent, const char* name, Vec2 at, Vec2 size, uint32_t rgb, ImageShape shape) {
  View* v = parent.addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size);
  auto* image = v->addComponent<Image>();
  image->color = Color::hex(rgb);
  image->shape = shape;
  image->cornerRadius = 30;
  return v;
}

// Pixels that differ by more than a step of rounding between two outputs of one size.
int pixelsApart(SDL_Surface* a, SDL_Surface* b) {
  int count = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
      const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
      for (int c = 0; c < 4; ++c)
        if (std::abs(pa[c] - pb[c]) > 2) {
          ++count;
          break;
        }
    }
  return count;
}

TEST(RenderPartial, EndsEveryFrameWithThePixelsOfAWholeRedraw) {
  App app({1080, 1920});
  View& root = app.root();
  View* sky = addBoxTo(root, "Sky", {0, 0}, {1080, 1920}, 0x335577, ImageShape::Rect);
  sky->getComponent<Image>()->gradient = {
      {Color::hex(0x223344), Color::hex(0x223344), Color::hex(0x8899AA), Color::hex(0x8899AA)}};
  View* panel = addBoxTo(root, "Panel", {0, 100}, {800, 600}, 0xFFFFFF, ImageShape::RoundedRect);
  View* gift = addBoxTo(*panel, "Gift", {-200, 0}, {160, 160}, 0xE05050, ImageShape::RoundedRect);
  View* ring = addBoxTo(*panel, "Ring", {200, 0}, {160, 160}, 0x5050E0, ImageShape::Circle);
  ring->getComponent<Image>()->outlineWidth = 12;
  View* label = panel->addChild("Label");
  label->setLocalPosition(0, -220);
  label->setSize(600, 80);
  auto* text = label->addComponent<Text>("Pick a box");
  text->fontSize = 56;
  auto* trace = root.addChild("Trace")->addComponent<LineRenderer>();
  trace->useWorldSpace = false;
  trace->points = {{-300, -500, 0}, {0, -400, 0}};
  trace->startWidth = trace->endWidth = 30;

  OffscreenTarget partialTarget(kPartialWidth, kPartialHeight),
      wholeTarget(kPartialWidth, kPartialHeight);
  ASSERT_TRUE(partialTarget.valid() && wholeTarget.valid()) << partialTarget.error();
  SdlRenderer partial(partialTarget.renderer()), whole(wholeTarget.renderer());
  int partialFrames = 0;
  auto frame = [&] {
    partial.render(root, app.canvasSize());
    partialFrames += partial.lastFrame().partial ? 1 : 0;
    whole.outputLost();
    whole.render(root, app.canvasSize());
  };
  for (int i = 0; i < 30; ++i) frame();

  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a box moved", [&] { gift->setLocalPosition(-180, 30); }},
      {"a box turned and grown",
       [&] {
         gift->setRotation(12);
         gift->setScale(1.1f);
       }},
      {"a colour", [&] { ring->getComponent<Image>()->color = Color::hex(0x30A030); }},
      {"an outline", [&] { ring->getComponent<Image>()->outlineWidth = 20; }},
      {"a text", [&] { text->setText("Tap a box to open it"); }},
      {"a box hidden", [&] { ring->setActive(false); }},
      {"a box shown", [&] { ring->setActive(true); }},
      {"boxes swapped in order", [&] { ring->setAsFirstSibling(); }},
      {"a box moved over another", [&] { gift->setLocalPosition(150, 10); }},
      {"a fade", [&] { panel->setOpacity(0.6f); }},
      {"a line drawn on",
       [&] {
         trace->points.push_back({250, -600, 0});
       }},
      {"a line taken back", [&] { trace->points.resize(1); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    // The frame of the change, and the frames that settle it.
    for (int i = 0; i < 25; ++i) {
      frame();
      ASSERT_EQ(pixelsApart(partialTarget.surface(), wholeTarget.surface()), 0)
          << what << ", frame " << i;
    }
  }
  EXPECT_GT(partialFrames, 0) << "some frames were drawn in part";
}

}  // namespace
}  // namespace engine
