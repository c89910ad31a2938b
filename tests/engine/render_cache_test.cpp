// The texture cache's bounds and the pieces baked into it: shape masks and texts.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/image.h"
#include "engine/sdl/font_library.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/shape_baker.h"
#include "engine/sdl/text_baker.h"
#include "engine/sdl/texture_cache.h"
#include "engine/text.h"
#include "engine/view.h"

namespace engine {
namespace {

SDL_Texture* smallTexture(SDL_Renderer* r, int w, int h) {
  return SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
}

TEST(RenderTextureCache, KeepsTheMostRecentlyUsedWithinBothBounds) {
  OffscreenTarget target(16, 16);
  ASSERT_TRUE(target.valid()) << target.error();
  TextureCache cache(3, 1 << 20);
  for (int i = 0; i < 3; ++i) {
    std::string name = "t";  // appended, not "t" + ...: GCC 12 warns falsely on that form
    name += std::to_string(i);
    cache.insert(name, smallTexture(target.renderer(), 4, 4), 4, 4);
  }
  ASSERT_NE(cache.find("t0"), nullptr);  // t0 is now the newest, t1 the oldest
  cache.insert("t3", smallTexture(target.renderer(), 4, 4), 4, 4);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_FALSE(cache.contains("t1"));
  EXPECT_TRUE(cache.contains("t0"));
  EXPECT_TRUE(cache.contains("t3"));

  // A text that changes every frame keeps replacing the oldest entry; the count never grows.
  for (int frame = 0; frame < 500; ++frame)
    cache.insert("score " + std::to_string(frame), smallTexture(target.renderer(), 4, 4), 4, 4);
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.bytes(), 3u * 4 * 4 * 4);

  // The byte bound: 100x100 textures are 40000 bytes each, so only two fit in 100000.
  TextureCache bytes(100, 100000);
  for (int i = 0; i < 5; ++i)
    bytes.insert(std::to_string(i), smallTexture(target.renderer(), 100, 100), 100, 100);
  EXPECT_EQ(bytes.size(), 2u);
  EXPECT_LE(bytes.bytes(), 100000u);
  // One texture larger than the whole bound still stays while it is the newest.
  bytes.insert("huge", smallTexture(target.renderer(), 200, 200), 200, 200);
  EXPECT_EQ(bytes.size(), 1u);
  EXPECT_NE(bytes.find("huge"), nullptr);
  // Re-inserting a key replaces the entry and its byte count.
  bytes.insert("huge", smallTexture(target.renderer(), 10, 10), 10, 10);
  EXPECT_EQ(bytes.bytes(), 400u);
}

TEST(RenderTextureCache, AViewScaledDownFromItsRestReusesTheTexturesBakedAtRest) {
  OffscreenTarget target(300, 400);
  ASSERT_TRUE(target.valid()) << target.error();
  SdlRenderer renderer(target.renderer());
  App app{{1080, 1440}};
  View* popup = app.root().addChild("popup");
  View* plate = popup->addChild("plate");
  plate->setSize(600, 300);
  auto* image = plate->addComponent<Image>();
  image->shape = ImageShape::RoundedRect;
  image->cornerRadius = 40;
  image->color = Color::hex(0x3366CC);
  View* label = popup->addChild("label");
  label->setSize(600, 200);
  label->addComponent<Text>("LEVELS")->fontSize = 90;

  auto frame = [&](float scale) {
    popup->setScale(scale);
    renderer.render(app.root(), app.canvasSize());
    return renderer.lastFrame().bakes;
  };
  for (int i = 0; i < 4; ++i) frame(1.0f);  // at rest: baked at its own size
  // A pop-in from small up to a slight overshoot copies the resting textures, scaled.
  for (float scale : {0.1f, 0.3f, 0.55f, 0.8f, 0.95f, 1.04f, 1.0f})
    EXPECT_EQ(frame(scale), 0) << "scale " << scale;
  // Back at rest it is the same texture, so nothing is baked either.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(1.0f), 0);
  // Growing well past its rest would blur a stretched copy: that bakes afresh.
  EXPECT_GT(frame(1.5f), 0);
}

TEST(RenderTextureCache, AFirstPopInCopiesFromTheSizeItWillRestAt) {
  // Never seen at rest: the popup grows in from small on the first frames it is drawn.
  OffscreenTarget target(300, 400);
  ASSERT_TRUE(target.valid()) << target.error();
  SdlRenderer renderer(target.renderer());
  App app{{1080, 1440}};
  View* popup = app.root().addChild("popup");
  for (int i = 0; i < 6; ++i) {
    View* row = popup->addChild("row");
    row->setLocalPosition({0, 400.0f - 160.0f * static_cast<float>(i)});
    row->setSize(800, 140);
    auto* plate = row->addComponent<Image>();
    plate->shape = ImageShape::RoundedRect;
    plate->cornerRadius = 30;
    plate->color = Color::hex(0x3366CC);
    View* label = row->addChild("label");
    label->setSize(700, 120);
    label->addComponent<Text>("ROW " + std::to_string(i))->fontSize = 70;
  }
  std::vector<int> bakes;
  for (float scale :
       {0.05f, 0.2f, 0.45f, 0.7f, 0.9f, 1.03f, 1.05f, 1.02f, 1.0f, 1.0f, 1.0f, 1.0f}) {
    popup->setScale(scale);
    renderer.render(app.root(), app.canvasSize());
    bakes.push_back(renderer.lastFrame().bakes);
  }
  // A widget first seen is baked as it is (the labels appear once they are a pixel high);
  // from its next frame on it is copied from the size it will rest at, so the rest of the
  // pop-in and the rest itself bake nothing (one plate and six labels: a bake per size step
  // would be seven a frame).
  int total = 0;
  for (int b : bakes) total += b;
  EXPECT_LE(total, 2 * 7);
  for (size_t i = 3; i < bakes.size(); ++i) EXPECT_EQ(bakes[i], 0) << "frame " << i;
}

TEST(RenderTextureCache, TranslucentShapesLookTheSameWithTheirAlphaBakedInOrApplied) {
  // At rest a shape's colour and alpha are baked in (a plain copy); while they change it is
  // baked white and tinted at each copy. Both must put the same pixels on the screen.
  auto draw = [](bool settled) {
    OffscreenTarget target(120, 160);
    EXPECT_TRUE(target.valid()) << target.error();
    SdlRenderer renderer(target.renderer());
    App app{{1080, 1440}};
    View* under = app.root().addChild("under");
    under->setSize(1080, 1440);
    under->addComponent<Image>()->gradient = {
        {Color::hex(0x204080), Color::hex(0xF0C040), Color::hex(0x40A060), Color::hex(0x802020)}};
    View* disc = app.root().addChild("disc");
    disc->setSize(700, 700);
    auto* image = disc->addComponent<Image>();
    image->shape = ImageShape::Circle;
    image->outlineWidth = 30;
    image->outlineColor = Color::white().withAlpha(0.8f);
    const Color glass = Color::hex(0xFFE0A0).withAlpha(0.22f);
    // Settled: the same colour every frame. Otherwise it flickers between two until the last.
    for (int frame = 0; frame < 6; ++frame) {
      image->color = settled || frame == 5 ? glass : Color::hex(0x102030).withAlpha(0.5f);
      renderer.render(app.root(), app.canvasSize());
    }
    SDL_Surface* s = target.surface();
    std::vector<int> channels;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w * 4; ++x)
        channels.push_back(static_cast<const Uint8*>(s->pixels)[y * s->pitch + x]);
    return channels;
  };
  const std::vector<int> baked = draw(true), tinted = draw(false);
  ASSERT_EQ(baked.size(), tinted.size());
  int worst = 0;
  for (size_t i = 0; i < baked.size(); ++i) worst = std::max(worst, std::abs(baked[i] - tinted[i]));
  EXPECT_LE(worst, 4);  // SDL's blend paths round a few levels apart
}

TEST(RenderShapes, CoverageIsSolidInsideClearOutsideAndSoftOnTheEdge) {
  EXPECT_FLOAT_EQ(roundedBoxCoverage(50, 50, 100, 100, 50), 1.0f);
  EXPECT_FLOAT_EQ(roundedBoxCoverage(2, 2, 100, 100, 50), 0.0f);       // corner cut away
  EXPECT_FLOAT_EQ(roundedBoxCoverage(2, 2, 100, 100, 0), 1.0f);        // square corner kept
  EXPECT_NEAR(roundedBoxCoverage(100, 50, 100, 100, 50), 0.5f, 1e-4);  // exactly on the edge
  const float ramp = roundedBoxCoverage(99.8f, 50, 100, 100, 10);
  EXPECT_GT(ramp, 0.0f);
  EXPECT_LT(ramp, 1.0f);
}

TEST(RenderShapes, KeysBucketScaledSizesAndClampTheRadius) {
  EXPECT_EQ(bucketPixels(0), 1);
  EXPECT_EQ(bucketPixels(20.2f), 21);
  // A pulsing button between 200 and 220 px touches only a handful of sizes.
  int distinct = 0, last = 0;
  for (float px = 200; px <= 220; px += 0.25f) {
    int b = bucketPixels(px);
    EXPECT_GE(b, static_cast<int>(px));
    EXPECT_LE(b, px * 1.04f);
    if (b != last) ++distinct, last = b;
  }
  EXPECT_LE(distinct, 5);
  const ShapeKey circle = shapeKeyFor(BakedShape::Circle, 100, 60, 0);
  EXPECT_EQ(circle.width, circle.height);
  const ShapeKey pill = shapeKeyFor(BakedShape::RoundedRect, 40, 20, 500);
  EXPECT_EQ(pill.radius, 10);
  EXPECT_NE(shapeKeyFor(BakedShape::RoundedRect, 40, 20, 4).cacheKey(), pill.cacheKey());

  SDL_Surface* baked = bakeShape(shapeKeyFor(BakedShape::Circle, 31, 31, 0));
  ASSERT_NE(baked, nullptr);
  auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(baked->pixels)[y * baked->pitch + x * 4 + 3];
  };
  EXPECT_EQ(alpha(15, 15), 255);
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(static_cast<const Uint8*>(baked->pixels)[0], 255);  // white even where clear
  SDL_FreeSurface(baked);
}

// The pixel a box bakes to, worked out for that pixel alone: coverage, then the bilinear
// gradient (0xAARRGGBB corners: top-left, top-right, bottom-right, bottom-left) when there is one.
Uint32 expectedBoxPixel(const ShapeKey& key, int x, int y, float r) {
  const float w = float(key.width), h = float(key.height);
  float coverage = roundedBoxCoverage(x + 0.5f, y + 0.5f, w, h, r);
  uint32_t rgb = key.rgb;
  if (key.hasGradient) {
    const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
    auto channel = [&](int shift) {
      auto c = [&](size_t i) { return float((key.gradient[i] >> shift) & 0xFFu) / 255.0f; };
      const float top = c(0) + (c(1) - c(0)) * u, bottom = c(3) + (c(2) - c(3)) * u;
      return top + (bottom - top) * v;
    };
    coverage *= channel(24);
    rgb = 0;
    for (int shift : {16, 8, 0})
      rgb |= static_cast<uint32_t>(std::lround(float((key.rgb >> shift) & 0xFFu) * channel(shift)))
             << shift;
  }
  return static_cast<Uint32>(std::lround(coverage * key.alpha)) << 24 | rgb;
}

TEST(RenderShapes, BakedBoxesHoldTheCoverageOfEveryPixel) {
  // Rows and halves are copied where the box repeats itself; every pixel must still be the
  // one worked out for it alone, whatever the size's parity, the corner radius or the gradient.
  struct Case {
    BakedShape shape;
    int w, h, radius;
    bool gradient;
    uint8_t alpha = 255;
  } cases[] = {
      {BakedShape::RoundedRect, 40, 20, 6, false},
      {BakedShape::RoundedRect, 41, 23, 7, false},
      {BakedShape::RoundedRect, 9, 30, 4, false},
      {BakedShape::RoundedRect, 30, 9, 0, false},
      {BakedShape::RoundedRect, 17, 17, 8, false},
      {BakedShape::RoundedRect, 1, 5, 0, false},
      {BakedShape::RoundedRect, 300, 96, 40, false},
      {BakedShape::Circle, 31, 31, 15, false},
      {BakedShape::Circle, 64, 64, 32, false},
      {BakedShape::Circle, 2, 2, 1, false},
      {BakedShape::RoundedRect, 41, 23, 7, true},
      {BakedShape::RoundedRect, 256, 128, 28, true},
      {BakedShape::RoundedRect, 30, 9, 0, true},
      {BakedShape::Circle, 33, 33, 16, true},
      {BakedShape::Circle, 31, 31, 15, false, 56},
      {BakedShape::RoundedRect, 41, 23, 7, true, 200},
      {BakedShape::Rect, 12, 7, 0, true, 128},
      {BakedShape::Rect, 97, 60, 0, true},
  };
  for (const Case& c : cases) {
    ShapeKey key;
    key.shape = c.shape;
    key.width = c.w;
    key.height = c.h;
    key.radius = c.radius;
    key.rgb = c.gradient ? 0xFFFFFF : 0x336699;
    key.hasGradient = c.gradient;
    key.alpha = c.alpha;
    key.gradient = {0xFFF2A65Au, 0x80FFFFFFu, 0xFF2479C2u, 0x40336699u};
    SDL_Surface* baked = bakeShape(key);
    ASSERT_NE(baked, nullptr);
    const float r = c.shape == BakedShape::Circle
                        ? std::min(c.w, c.h) * 0.5f
                        : float(std::min(c.radius, std::min(c.w, c.h) / 2));
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        Uint32 pixel;
        std::memcpy(&pixel, static_cast<const Uint8*>(baked->pixels) + y * baked->pitch + x * 4, 4);
        wrong += pixel != expectedBoxPixel(key, x, y, r);
      }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << " radius " << c.radius << " gradient " << c.gradient
                        << " alpha " << int(c.alpha);
    SDL_FreeSurface(baked);
  }
}

TEST(RenderText, ColourMarkupSplitsIntoRunsAndKeepsUnknownTagsAsText) {
  const Color base = Color::white();
  const Color pink = Color::hex(0xEA20BC);
  struct Case {
    const char* text;
    std::vector<TextRun> runs;
  };
  for (const Case& c : {
           Case{"plain", {{"plain", base, false}}},
           Case{"Play <color=#EA20BC>NEW</color> now",
                {{"Play ", base, false}, {"NEW", pink, true}, {" now", base, false}}},
           Case{"<color=#ea20bc>open to the end", {{"open to the end", pink, true}}},
           Case{"a<b>c</color>", {{"a<b>c</color>", base, false}}},
           Case{"<color=#zzzzzz>x</color>", {{"<color=#zzzzzz>x</color>", base, false}}},
           Case{"<color=red>R<color=#0000FF80>B</color>R</color>",
                {{"R", Color::hex(0xFF0000), true},
                 {"B", Color::hex(0x0000FF, 128 / 255.0f), true},
                 {"R", Color::hex(0xFF0000), true}}},
           Case{"", {}},
       }) {
    EXPECT_EQ(parseColorMarkup(c.text, base), c.runs) << c.text;
  }
}

TEST(RenderText, BakesWrappedLinesAndMarkupColours) {
  FontLibrary fonts;
  ASSERT_TRUE(fonts.load()) << fonts.error();
  TextStyle style;
  style.pixelSize = 40;
  auto plain = [](const char* text) { return std::vector<TextRun>{{text, Color::white()}}; };
  SDL_Surface* one = bakeText(fonts, plain("WORDS WORDS WORDS"), style);
  ASSERT_NE(one, nullptr);
  style.wrapWidth = one->w / 2;
  SDL_Surface* wrapped = bakeText(fonts, plain("WORDS WORDS WORDS"), style);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_LE(wrapped->w, one->w / 2);
  EXPECT_GE(wrapped->h, 2 * one->h);

  style.wrapWidth = 0;
  SDL_Surface* marked = bakeText(
      fonts, {{"I", Color::hex(0xFF0000), true}, {"I", Color::hex(0x00FF00), true}}, style);
  ASSERT_NE(marked, nullptr);
  // The left half is the red run, the right half the green one.
  int red = 0, green = 0;
  for (int y = 0; y < marked->h; ++y)
    for (int x = 0; x < marked->w; ++x) {
      Uint32 pixel;
      std::memcpy(&pixel, static_cast<const Uint8*>(marked->pixels) + y * marked->pitch + x * 4, 4);
      Uint8 r, g, b, a;
      SDL_GetRGBA(pixel, marked->format, &r, &g, &b, &a);
      if (a < 255) continue;
      if (x < marked->w / 2)
        red += r == 255 && g == 0;
      else
        green += r == 0 && g == 255;
    }
  EXPECT_GT(red, 10);
  EXPECT_GT(green, 10);
  EXPECT_EQ(bakeText(fonts, plain(""), style), nullptr);
  SDL_Surface* spaces = bakeText(fonts, plain("   "), style);  // spaces still take room
  EXPECT_NE(spaces, nullptr);
  SDL_FreeSurface(spaces);
  SDL_FreeSurface(one);
  SDL_FreeSurface(wrapped);
  SDL_FreeSurface(marked);
  // Each size opens once and stays within the bound.
  FontLibrary few(2);
  for (int size = 10; size < 20; ++size) EXPECT_NE(few.font(size, size % 2 == 0), nullptr);
  EXPECT_EQ(few.openFonts(), 2u);
}

}  // namespace
}  // namespace engine
