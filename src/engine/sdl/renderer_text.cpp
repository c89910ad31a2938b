// Texts: baked once per (text, pixel size, style, colours) and copied, tinted when they carry no
// colour markup so a colour or fade tween costs nothing.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/engine_context.h"
#include "engine/sdl/color_bytes.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/text_baker.h"
#include "engine/text.h"

namespace engine {
namespace {

// Font sizes while a text is growing or shrinking: exact up to 16 px, then about 4 % apart.
int bucketFontPixels(float pixels) {
  if (pixels <= 16.0f) return std::max(1, static_cast<int>(std::lround(pixels)));
  const float steps = std::round(std::log(pixels / 16.0f) / std::log(1.04f));
  return static_cast<int>(std::lround(16.0f * std::pow(1.04f, steps)));
}

// Dark text on a dark plate would vanish: in the plated style it is drawn white.
Color onPlate(Color c) {
  const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return luma < 0.6f ? Color{1, 1, 1, c.a} : c;
}

void appendColor(std::string& key, Color c) {
  key += '#';
  for (float v : {c.r, c.g, c.b}) key += std::to_string(byteOf(v)) + ",";
}

}  // namespace

void SdlRenderer::drawText(const DrawItem& item) {
  const Text& text = *item.text();
  if (text.text().empty()) return;
  const float alpha = text.color.a * item.opacity;
  const RenderStyle& style = engine::current().renderStyle;
  const Color textColor = style.textPlates ? onPlate(text.color) : text.color;
  if (alpha <= 0.002f) return;
  const Vec2 half = item.size * 0.5f;
  const Quad box = quadOf(item, half * -1.0f, half);
  const float unitsToPixels = box.height() / std::max(item.size.y, 1e-3f);
  const float fontPixels = text.fontSize * unitsToPixels;
  if (fontPixels < 1.0f) return;
  const Motion motion = track(&text, fontPixels, box.width(), 0,
                              {text.fontSize * viewport_.scale, item.size.x * viewport_.scale});
  const bool moving = motion.size;
  // Scaled down from where it rests, it is copied from the text baked at rest.
  const float bakeFrom = motion.fromRest ? motion.restW : fontPixels;
  const float bakeWidth = motion.fromRest ? motion.restH : box.width();
  const int bakedPixels =
      std::min(moving && !motion.fromRest ? bucketFontPixels(fontPixels)
                                          : static_cast<int>(std::lround(bakeFrom)),
               1024);
  const float stretch = fontPixels / bakedPixels;

  TextStyle textStyle;
  textStyle.pixelSize = bakedPixels;
  textStyle.bold = text.bold;
  textStyle.align = text.align;
  textStyle.lineSpacing = text.lineSpacing;
  textStyle.wrapWidth =
      text.wrap ? std::max(1, static_cast<int>(bakeWidth / (bakeFrom / bakedPixels))) : 0;

  // Plain texts bake white and take their colour at copy time; marked-up ones bake colours.
  bool marked = false;
  for (const TextRun& run : text.runs()) marked = marked || run.marked;
  std::vector<TextRun> runs;
  std::string key = "txt:" + std::to_string(bakedPixels) + (text.bold ? "b" : "r") +
                    std::to_string(static_cast<int>(text.align)) + ":" +
                    std::to_string(textStyle.wrapWidth) + ":" +
                    std::to_string(std::lround(text.lineSpacing * 100)) + ":";
  if (!marked) {
    runs.push_back({text.plainText(), Color::white(), false});
  } else {
    for (const TextRun& run : text.runs()) {
      const Color c = run.marked ? text.runColor(run) : textColor;
      runs.push_back({run.text, c, run.marked});
      appendColor(key, c);
      key += std::to_string(run.text.size()) + ":";
    }
  }
  for (const TextRun& run : runs) key += run.text;

  const CachedTexture* tex = textures_.find(key);
  if (!tex) {
    SDL_Texture* texture = fontsReady() ? upload(bakeText(fonts_, runs, textStyle)) : nullptr;
    int w = 0, h = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    tex = textures_.insert(key, texture, w, h);
  }
  if (!tex->texture) return;
  if (marked) {
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
  } else {
    SDL_SetTextureColorMod(tex->texture, byteOf(textColor.r), byteOf(textColor.g),
                           byteOf(textColor.b));
  }
  SDL_SetTextureAlphaMod(tex->texture, byteOf(alpha));

  // Where the block sits in the view's rectangle, in the view's local units (y up).
  const float localW = tex->width * stretch / unitsToPixels,
              localH = tex->height * stretch / unitsToPixels;
  const float cx = text.align == TextAlign::Left    ? -half.x + localW * 0.5f
                   : text.align == TextAlign::Right ? half.x - localW * 0.5f
                                                    : 0.0f;
  const float cy = text.valign == TextVAlign::Top      ? half.y - localH * 0.5f
                   : text.valign == TextVAlign::Bottom ? -half.y + localH * 0.5f
                                                       : 0.0f;
  const Quad q = quadOf(item, {cx - localW * 0.5f, cy - localH * 0.5f},
                        {cx + localW * 0.5f, cy + localH * 0.5f});
  if (style.textPlates) drawTextPlate(q, fontPixels, alpha, style.plateColor);
  setScaling(tex->texture, moving);
  if (q.axisAligned()) {
    SDL_FRect dst{q.tl.x, q.tl.y, q.tr.x - q.tl.x, q.bl.y - q.tl.y};
    if (!moving) {
      // Whole pixels at the baked size: a glyph copied 1:1 stays sharp.
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(tex->width),
             static_cast<float>(tex->height)};
    }
    SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
    return;
  }
  const float w = q.width(), h = q.height();
  const Vec2 c = (q.tl + q.br) * 0.5f;
  const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  SDL_RenderCopyExF(renderer_, tex->texture, nullptr, &dst, q.angleDegrees(), nullptr,
                    q.mirrored() ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// A rounded dark plate a little larger than the text block, faded with the text.
void SdlRenderer::drawTextPlate(const Quad& q, float fontPixels, float alpha, Color plate) {
  const float padX = fontPixels * 0.22f, padY = fontPixels * 0.08f;
  const float minX = std::min({q.tl.x, q.tr.x, q.br.x, q.bl.x}) - padX;
  const float maxX = std::max({q.tl.x, q.tr.x, q.br.x, q.bl.x}) + padX;
  const float minY = std::min({q.tl.y, q.tr.y, q.br.y, q.bl.y}) - padY;
  const float maxY = std::max({q.tl.y, q.tr.y, q.br.y, q.bl.y}) + padY;
  const float w = maxX - minX, h = maxY - minY;
  if (w < 1 || h < 1) return;
  ShapeKey key = shapeKeyFor(BakedShape::RoundedRect, w, h, std::min(h * 0.5f, fontPixels * 0.4f));
  key.rgb = (uint32_t{byteOf(plate.r)} << 16) | (uint32_t{byteOf(plate.g)} << 8) | byteOf(plate.b);
  const CachedTexture* tex = shapeTexture(key);
  if (!tex || !tex->texture) return;
  SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->texture, byteOf(plate.a * alpha));
  const SDL_FRect dst{minX, minY, w, h};
  SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
}

}  // namespace engine
