// Picture files read ahead on a worker: what comes back, files that cannot be read, and a
// renderer drawing a prefetched picture exactly as one it read in the frame; an opaque picture
// (kept without its alpha channel) fading over what is under it.
#include "engine/sdl/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/resources.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/shape_baker.h"
#include "engine/view.h"
#include "temp_dir.h"

namespace engine {
namespace {

// A 40 x 30 colour ramp saved as PNG.
void writePicture(const std::filesystem::path& file) {
  // Callers may name a file in a folder that is not there yet, such as bg/ramp.png in a fresh
  // temporary folder.
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // Red tells the column and green the row, so a shifted or flipped picture shows up. The
      // largest values are 39 * 6 = 234 and 29 * 8 = 232, so neither wraps in a byte.
      const Uint8 rgba[4] = {static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 8), 100, 255};
      std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, rgba, 4);
    }
  ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// Copies w * 4 bytes of each row and leaves out the padding up to the pitch, whose content is not
// part of the picture, so two surfaces compare equal by their pixels alone. It expects four bytes
// per pixel; a null surface gives an empty vector.
std::vector<Uint8> pixelsOf(SDL_Surface* s) {
  std::vector<Uint8> out;
  if (!s) return out;
  for (int y = 0; y < s->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    out.insert(out.end(), row, row + s->w * 4);
  }
  return out;
}

TEST(PictureDecoder, HandsBackWhatADecodeHereGivesOnceAndOnlyWhenAsked) {
  enginetest::TempDir dir;
  const auto file = dir.path() / "ramp.png";
  writePicture(file);
  PictureDecoder decoder;
  EXPECT_FALSE(decoder.take("ramp"));
  decoder.request("ramp", file);
  // No such file exists, so if this request replaced the first one, the take below would come back
  // without a surface.
  decoder.request("ramp", dir.path() / "elsewhere.png");  // asked again: the first stands
  EXPECT_TRUE(decoder.requested("ramp"));
  // Taken straight after the request, with no polling: take has to wait for the worker to finish
  // rather than answer that nothing is ready.
  std::optional<DecodedPicture> taken = decoder.take("ramp");
  ASSERT_TRUE(taken && taken->surface) << (taken ? taken->error : "nothing");
  const DecodedPicture here = decodePicture(file);
  ASSERT_NE(here.surface, nullptr) << here.error;
  EXPECT_EQ(taken->surface->format->format, bakedPixelFormat());
  EXPECT_EQ(taken->surface->w, 40);
  EXPECT_EQ(pixelsOf(taken->surface), pixelsOf(here.surface));
  EXPECT_FALSE(decoder.requested("ramp"));  // taken: the caller owns it now
  EXPECT_FALSE(decoder.take("ramp"));
  SDL_FreeSurface(taken->surface);
  SDL_FreeSurface(here.surface);
}

TEST(PictureDecoder, AFileThatCannotBeReadComesBackAsItsReason) {
  enginetest::TempDir dir;
  std::ofstream(dir.path() / "broken.png") << "not a picture at all";
  writePicture(dir.path() / "good.png");
  PictureDecoder decoder;
  decoder.request("broken", dir.path() / "broken.png");
  decoder.request("missing", dir.path() / "missing.png");
  // Left untaken: the decoder frees them when it goes (the sanitizer build checks).
  for (int i = 0; i < 8; ++i) decoder.request("good" + std::to_string(i), dir.path() / "good.png");
  for (const char* name : {"broken", "missing"}) {
    // An unreadable file still gives a result, with a null surface and a reason. An empty optional
    // would mean the name was never requested or was already taken.
    std::optional<DecodedPicture> taken = decoder.take(name);
    ASSERT_TRUE(taken) << name;
    EXPECT_EQ(taken->surface, nullptr) << name;
    EXPECT_FALSE(taken->error.empty()) << name;
  }
}

TEST(PictureDecoder, APrefetchedPictureIsDrawnAsOneReadInTheFrame) {
  enginetest::TempDir dir;
  writePicture(dir.path() / "bg" / "ramp.png");
  std::ofstream(dir.path() / "bg" / "broken.png") << "garbage";
  // The resource roots belong to the shared engine context, so they are kept here and put back at
  // the end for the tests that follow.
  const std::vector<std::filesystem::path> roots = engine::current().resources.roots();
  engine::current().resources.setRoots({dir.path()});
  // Each call builds its own target, renderer and app, so no texture from an earlier draw can be
  // reused and the prefetch is the only difference between two draws of one picture. The pixels
  // are copied out before the target goes.
  auto draw = [&](const std::string& picture, bool prefetch) {
    OffscreenTarget target(90, 120);
    EXPECT_TRUE(target.valid()) << target.error();
    SdlRenderer renderer(target.renderer());
    App app{{1080, 1440}};
    View* bg = app.root().addChild("bg");
    bg->setSize(900, 1200);
    bg->addComponent<Image>()->picture = picture;
    if (prefetch) renderer.prefetchPicture(picture);
    renderer.render(app.root(), app.canvasSize());
    return pixelsOf(target.surface());
  };
  EXPECT_EQ(draw("bg/ramp", true), draw("bg/ramp", false));
  // Guards the comparison above: two frames that both fell back to the plain shape would be equal
  // too.
  EXPECT_NE(draw("bg/ramp", true), draw("bg/broken", false));
  // A file that cannot be read draws the plain shape, prefetched or not.
  EXPECT_EQ(draw("bg/broken", true), draw("bg/broken", false));
  engine::current().resources.setRoots(roots);
}

TEST(PictureDecoder, AnOpaquePictureFadesOverWhatIsUnderIt) {
  enginetest::TempDir dir;
  writePicture(dir.path() / "bg" / "ramp.png");
  const std::vector<std::filesystem::path> roots = engine::current().resources.roots();
  engine::current().resources.setRoots({dir.path()});
  // The 1080 x 810 canvas maps onto 40 x 30 pixels at 27 units each way, so one picture pixel
  // lands on one target pixel and the colours can be checked without any scaling blur.
  OffscreenTarget target(40, 30);  // the picture at its own size
  ASSERT_TRUE(target.valid()) << target.error();
  SdlRenderer renderer(target.renderer());
  App app{{1080, 810}};
  View* under = app.root().addChild("under");
  under->setSize(1080, 810);
  under->addComponent<Image>()->color = Color::white();
  View* bg = app.root().addChild("bg");
  bg->setSize(1080, 810);
  auto* picture = bg->addComponent<Image>();
  picture->picture = "bg/ramp";
  // One renderer draws all three frames, so a fade has to work on a picture already drawn opaque,
  // down to alpha 0 where only the white beneath is left.
  for (float alpha : {1.0f, 0.5f, 0.0f}) {
    picture->color = Color::white().withAlpha(alpha);
    renderer.render(app.root(), app.canvasSize());
    SDL_Surface* s = target.surface();
    for (const auto& [x, y] : {std::pair{3, 4}, std::pair{30, 20}}) {
      Uint8 r, g, b;
      Uint32 pixel;
      std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
      SDL_GetRGB(pixel, s->format, &r, &g, &b);
      // The ramp's own colour (x * 6, y * 8, 100) blended over white.
      const float red = x * 6.0f * alpha + 255 * (1 - alpha);
      // At x 3, y 4 with alpha 0.5, red is 18 * 0.5 + 127.5 = 136.5, green 32 * 0.5 + 127.5 =
      // 143.5 and blue 50 + 127.5 = 177.5. The tolerance of 3 leaves room for rounding in the
      // blend.
      const float green = y * 8.0f * alpha + 255 * (1 - alpha);
      EXPECT_NEAR(r, red, 3) << "alpha " << alpha << " at " << x << "," << y;
      EXPECT_NEAR(g, green, 3) << "alpha " << alpha << " at " << x << "," << y;
      EXPECT_NEAR(b, 100 * alpha + 255 * (1 - alpha), 3) << "alpha " << alpha;
    }
  }
  engine::current().resources.setRoots(roots);
}

}  // namespace
}  // namespace engine
