// Frame pictures drawn by the SDL renderer: the latest pixels under a name show in an Image,
// a new frame replaces the old one, and a removed picture falls back to the plain shape.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/view.h"

namespace {

using engine::FramePictures;

std::vector<uint8_t> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = r;
    px[i + 1] = g;
    px[i + 2] = b;
    px[i + 3] = 255;
  }
  return px;
}

SDL_Color centre(const engine::OffscreenTarget& target) {
  SDL_Surface* s = target.surface();
  const auto* p = static_cast<const uint8_t*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
  SDL_Color c{};
  SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(p), s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

TEST(FramePictureRender, TheLatestFrameShowsAndARemovedOneFallsBackToTheShape) {
  engine::App app{{1080, 1920}};
  engine::View* v = app.root().addChild("video");
  v->setSize({1080, 1920});
  auto* image = v->addComponent<engine::Image>();
  image->picture = "video/render-test";
  engine::OffscreenTarget target(90, 160);
  ASSERT_TRUE(target.valid()) << target.error();
  engine::SdlRenderer renderer(target.renderer());

  engine::current().pictures.set("video/render-test", 8, 8, solid(8, 8, 255, 0, 0));
  renderer.render(app.root(), app.canvasSize());
  SDL_Color c = centre(target);
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.g, 15);

  engine::current().pictures.set("video/render-test", 8, 8, solid(8, 8, 0, 255, 0));
  renderer.render(app.root(), app.canvasSize());
  c = centre(target);
  EXPECT_LT(c.r, 15);
  EXPECT_GT(c.g, 240);

  engine::current().pictures.set("video/render-test", 8, 9, solid(8, 8, 0, 0, 255));  // wrong size
  renderer.render(app.root(), app.canvasSize());
  EXPECT_GT(centre(target).g, 240);  // ignored: the last good frame stays

  engine::current().pictures.remove("video/render-test");
  renderer.render(app.root(), app.canvasSize());
  c = centre(target);
  EXPECT_GT(c.r, 240);  // the plain white rectangle
  EXPECT_GT(c.g, 240);
  EXPECT_GT(c.b, 240);
}

}  // namespace
