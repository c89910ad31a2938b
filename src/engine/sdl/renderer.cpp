// The frame, clipping and bars, and images (shapes, pictures, fills, gradients, outlines).
#include "engine/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/color_bytes.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/view.h"

namespace engine {
namespace {

constexpr size_t kMaxTextures = 1500;
constexpr size_t kMaxTextureBytes = 160u << 20;
constexpr size_t kMaxPictureBytes = 96u << 20;
constexpr int kMaxBakeSide = 4096;
constexpr int kGradientRectSide = 64;

uint32_t packRgb(Color c) {
  return static_cast<uint32_t>(byteOf(c.r)) << 16 | static_cast<uint32_t>(byteOf(c.g)) << 8 |
         byteOf(c.b);
}

uint32_t packArgb(Color c) { return static_cast<uint32_t>(byteOf(c.a)) << 24 | packRgb(c); }

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void setModulation(SDL_Texture* texture, Color c) {
  SDL_SetTextureColorMod(texture, byteOf(c.r), byteOf(c.g), byteOf(c.b));
  SDL_SetTextureAlphaMod(texture, byteOf(c.a));
}

BakedShape bakedShapeOf(ImageShape shape) {
  switch (shape) {
    case ImageShape::RoundedRect:
      return BakedShape::RoundedRect;
    case ImageShape::Circle:
      return BakedShape::Circle;
    case ImageShape::Rect:
      break;
  }
  return BakedShape::Rect;
}

bool isOpaque(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

bool SdlRenderer::Quad::axisAligned() const {
  return std::abs(tr.y - tl.y) < 0.01f && std::abs(bl.x - tl.x) < 0.01f && tr.x > tl.x &&
         bl.y > tl.y;
}

bool SdlRenderer::Quad::mirrored() const {
  const Vec2 right = tr - tl, down = bl - tl;
  return right.x * down.y - right.y * down.x < 0;  // y points down on screen
}

float SdlRenderer::Quad::angleDegrees() const {
  const Vec2 right = tr - tl;
  return std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(kMaxTextures, kMaxTextureBytes) {
  // Without a GPU a smoothed stretch goes through a scratch surface of the copy's size, three
  // passes over its pixels; the nearest pixel is one blending pass. A widget in motion is
  // copied that way (for a few frames nobody sees the difference); at rest it is baked 1:1.
  SDL_RendererInfo info;
  nearestWhileMoving_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The software renderer draws into a surface that keeps its pixels from frame to frame; a
  // GPU's back buffer holds nothing certain after a present.
  keepsOutput_ = nearestWhileMoving_;
  if (!fonts_.load()) log::error("texts will not be drawn: " + fonts_.error());
  if (!keepsOutput_) warmUpDrawing();
}

SdlRenderer::~SdlRenderer() {
  for (auto& [name, surface] : pictures_) SDL_FreeSurface(surface);
  freeFramePictures();
}

void SdlRenderer::render(const View& root, Vec2 canvasSize) {
  ++frame_;
  stats_ = {};
  settling_ = false;
  unsettled_.swap(unsettledNow_);
  unsettledNow_.clear();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  viewport_ = Viewport::fit(w, h, canvasSize);
  sceneToOutput_ = viewport_.sceneToOutput();

  buildDrawList(root, items_);
  stats_.items = static_cast<int>(items_.size());
  const Color canvasColor = letterboxColor();
  damage_ = damagedArea(canvasColor);
  if (damage_ && damage_->empty()) return;  // the output already shows this frame
  stats_.partial = damage_.has_value();

  currentClip_.reset();
  clipSet_ = false;
  applyClip(std::nullopt);
  // The whole output takes the letterbox colour; the bars go on last, over anything that strays.
  const SDL_Color canvas = sdlColor(canvasColor);
  SDL_SetRenderDrawColor(renderer_, canvas.r, canvas.g, canvas.b, 255);
  if (damage_) {
    // A clear ignores the clip rectangle; a fill keeps to it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, nullptr);
  } else {
    SDL_RenderClear(renderer_);
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    if (item.opacity <= 0.001f) continue;
    if (damage_ && !itemBounds_[i].overlaps(*damage_)) continue;
    applyClip(item.clip);
    switch (item.kind) {
      case DrawItem::Kind::Image:
        drawImage(item);
        break;
      case DrawItem::Kind::Text:
        drawText(item);
        break;
      case DrawItem::Kind::Line:
        drawLine(item);
        break;
      case DrawItem::Kind::Particles:
        drawParticles(item);
        break;
    }
  }
  applyClip(std::nullopt);
  drawBars();
  // Forget the sizes of widgets gone from the scene a while ago (a partial redraw leaves those
  // still shown undrawn for many frames).
  if (frame_ % 600 == 0)
    std::erase_if(sizes_, [this](const auto& entry) {
      return frame_ - entry.second.lastFrame > 60 &&
             !drawn_.count(static_cast<const Component*>(entry.first));
    });
  if (present) SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawBars() {
  // Opaque fills skip blending, which the software renderer would do per pixel even at alpha 1.
  const float x0 = viewport_.offsetX, y0 = viewport_.offsetY;
  const float x1 = x0 + viewport_.pixelWidth(), y1 = y0 + viewport_.pixelHeight();
  const float w = static_cast<float>(viewport_.outputWidth),
              h = static_cast<float>(viewport_.outputHeight);
  const std::array<SDL_FRect, 4> bars = {SDL_FRect{0, 0, w, y0}, SDL_FRect{0, y1, w, h - y1},
                                         SDL_FRect{0, y0, x0, y1 - y0},
                                         SDL_FRect{x1, y0, w - x1, y1 - y0}};
  const SDL_Color bar = sdlColor(letterboxColor());
  SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const SDL_FRect& r : bars)
    if (r.w >= 0.5f && r.h >= 0.5f) SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::applyClip(const std::optional<CanvasRect>& clip) {
  if (clipSet_ && clip.has_value() == currentClip_.has_value() &&
      (!clip || (clip->min == currentClip_->min && clip->max == currentClip_->max)))
    return;
  currentClip_ = clip;
  clipSet_ = true;
  std::optional<SDL_Rect> r;
  if (clip) {
    const Vec2 a = sceneToOutput_.apply({clip->min.x, clip->max.y});
    const Vec2 b = sceneToOutput_.apply({clip->max.x, clip->min.y});
    SDL_Rect c;
    c.x = static_cast<int>(std::floor(std::min(a.x, b.x)));
    c.y = static_cast<int>(std::floor(std::min(a.y, b.y)));
    c.w = std::max(0, static_cast<int>(std::ceil(std::max(a.x, b.x))) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(std::max(a.y, b.y))) - c.y);
    r = c;
  }
  if (damage_) {
    const SDL_Rect d{damage_->x0, damage_->y0, damage_->x1 - damage_->x0,
                     damage_->y1 - damage_->y0};
    SDL_Rect both = d;
    if (r && !SDL_IntersectRect(&*r, &d, &both)) both = {0, 0, 0, 0};
    r = both;
  }
  if (!r) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // An empty clip must still clip everything; SDL treats a 0-size rect as "no clipping".
  if (r->w <= 0 || r->h <= 0) r = SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &*r);
}

SdlRenderer::Quad SdlRenderer::quadOf(const DrawItem& item, Vec2 localMin, Vec2 localMax) const {
  const Affine m = sceneToOutput_ * item.transform;
  return {m.apply({localMin.x, localMax.y}), m.apply({localMax.x, localMax.y}),
          m.apply({localMax.x, localMin.y}), m.apply({localMin.x, localMin.y})};
}

SdlRenderer::Motion SdlRenderer::track(const void* widget, float w, float h, uint32_t colors,
                                       Vec2 natural) {
  auto [it, added] = sizes_.try_emplace(widget, SizeTrack{w, h, colors, frame_, 1000, 1000, w, h});
  SizeTrack& t = it->second;
  if (!added && t.lastFrame != frame_) {
    const bool changed = std::abs(t.w - w) > 0.25f || std::abs(t.h - h) > 0.25f;
    t.stableFrames = changed ? 0 : t.stableFrames + 1;
    t.stableColorFrames = colors != t.colors ? 0 : t.stableColorFrames + 1;
    t.w = w;
    t.h = h;
    t.colors = colors;
    t.lastFrame = frame_;
    t.drawnFrames = std::min(t.drawnFrames + 1, kSettledFrames);
  }
  const bool moving = t.stableFrames < 3;
  if (!moving) {
    t.restW = w;
    t.restH = h;
  }
  // A pop-in overshoots its rest by a few percent; further up, a stretched copy would blur.
  constexpr float kOvershoot = 1.06f;
  auto scaledDownFrom = [&](float restW, float restH) {
    const bool even = std::abs(w * restH - h * restW) <= 0.01f * restW * restH;
    return restW >= 1.0f && restH >= 1.0f && even && w <= restW * kOvershoot &&
           h <= restH * kOvershoot;
  };
  Motion motion{moving, t.stableColorFrames < 3, false, t.restW, t.restH};
  motion.settled = !moving && t.drawnFrames >= kSettledFrames;
  if (!motion.settled || motion.color) {
    settling_ = true;
    unsettledNow_.insert(widget);
  }
  if (!moving) return motion;
  // A widget growing in for the first time has not rested yet: its size without any scaling
  // above it is where it will most likely come to rest.
  if (scaledDownFrom(t.restW, t.restH)) {
    motion.fromRest = true;
  } else if (scaledDownFrom(natural.x, natural.y)) {
    motion.fromRest = true;
    motion.restW = natural.x;
    motion.restH = natural.y;
  }
  return motion;
}

void SdlRenderer::setScaling(SDL_Texture* texture, bool moving) {
  SDL_SetTextureScaleMode(
      texture, moving && nearestWhileMoving_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

SDL_Texture* SdlRenderer::upload(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    log::warning(std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  ++stats_.bakes;
  return texture;
}

SDL_Texture* SdlRenderer::uploadOpaque(SDL_Surface* surface) {
  // Without an alpha channel a fade is SDL's constant-alpha blend, several times cheaper than
  // per-pixel alpha under a modulation; at full alpha the copy does not blend at all.
  SDL_Surface* plain = surface && surface->format->Amask != 0
                           ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)
                           : nullptr;
  SDL_Texture* texture = upload(plain ? plain : surface);
  if (plain) SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

const CachedTexture* SdlRenderer::shapeTexture(const ShapeKey& key) {
  const std::string cacheKey = key.cacheKey();
  if (const CachedTexture* found = textures_.find(cacheKey)) return found;
  // A gradient rectangle whose corners are all opaque (a screen's sky) covers every pixel.
  const bool opaque = key.shape == BakedShape::Rect && key.alpha == 255 && key.hasGradient &&
                      std::all_of(key.gradient.begin(), key.gradient.end(),
                                  [](uint32_t argb) { return (argb >> 24) == 0xFF; });
  SDL_Surface* baked = bakeShape(key);
  CachedTexture* entry = textures_.insert(cacheKey, opaque ? uploadOpaque(baked) : upload(baked),
                                          key.width, key.height);
  entry->opaque = opaque;
  return entry;
}

Color SdlRenderer::letterboxColor() {
  if (letterbox.picture.empty()) return letterbox.color;
  auto it = pictureMeans_.find(letterbox.picture);
  if (it == pictureMeans_.end()) {
    Color mean = Color::white();
    if (SDL_Surface* source = pictureSource(letterbox.picture)) {
      // Every fourth pixel of every fourth row is plenty for a mean.
      double sum[3] = {0, 0, 0};
      long count = 0;
      SDL_LockSurface(source);
      for (int y = 0; y < source->h; y += 4)
        for (int x = 0; x < source->w; x += 4) {
          Uint32 v = 0;
          std::memcpy(&v, static_cast<const Uint8*>(source->pixels) + y * source->pitch + x * 4, 4);
          Uint8 r, g, b;
          SDL_GetRGB(v, source->format, &r, &g, &b);
          sum[0] += r, sum[1] += g, sum[2] += b;
          ++count;
        }
      SDL_UnlockSurface(source);
      if (count > 0)
        mean = {static_cast<float>(sum[0] / count / 255), static_cast<float>(sum[1] / count / 255),
                static_cast<float>(sum[2] / count / 255), 1};
    }
    it = pictureMeans_.emplace(letterbox.picture, mean).first;
  }
  const Color c = letterbox.color;
  return {it->second.r * c.r, it->second.g * c.g, it->second.b * c.b, 1};
}

SDL_Surface* SdlRenderer::pictureSource(const std::string& name) {
  if (SDL_Surface* frame = framePictureSource(name)) return frame;
  if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
  if (missingPictures_.count(name)) return nullptr;
  std::optional<DecodedPicture> decoded = decoder_.take(name);
  if (!decoded) {
    const auto file = engine::current().resources.path(name);
    decoded = file ? decodePicture(*file) : DecodedPicture{nullptr, {}};
  }
  SDL_Surface* rgba = decoded->surface;
  if (!rgba) {
    log::warning("picture \"" + name + "\" " +
                 (decoded->error.empty() ? "not found" : "cannot be read: " + decoded->error) +
                 "; drawing its plain shape");
    missingPictures_.insert(name);
    return nullptr;
  }
  const size_t bytes = static_cast<size_t>(rgba->pitch) * rgba->h;
  if (pictureBytes_ + bytes > kMaxPictureBytes) {  // rare: many large pictures; start afresh
    for (auto& [n, s] : pictures_) SDL_FreeSurface(s);
    pictures_.clear();
    pictureBytes_ = 0;
  }
  pictures_.emplace(name, rgba);
  pictureBytes_ += bytes;
  return rgba;
}

void SdlRenderer::prefetchPicture(const std::string& name) {
  if (name.empty() || pictures_.count(name) || missingPictures_.count(name) ||
      decoder_.requested(name) || engine::current().pictures.find(name))
    return;
  if (const auto file = engine::current().resources.path(name)) decoder_.request(name, *file);
}

const CachedTexture* SdlRenderer::pictureTexture(const std::string& name, int width, int height) {
  width = std::clamp(width, 1, kMaxBakeSide);
  height = std::clamp(height, 1, kMaxBakeSide);
  const std::string key = "pic:" + name + framePictureTag(name) + ":" + std::to_string(width) +
                          "x" + std::to_string(height);
  if (const CachedTexture* found = textures_.find(key)) return found->texture ? found : nullptr;
  SDL_Surface* source = pictureSource(name);
  if (!source) return nullptr;
  // Scaled once here, so every later copy is a plain blit (the software renderer otherwise
  // stretches into a scratch surface on every draw); at its own size, only copied.
  const bool ownSize = source->w == width && source->h == height;
  SDL_Surface* scaled = nullptr;
  if (!ownSize) {
    scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, bakedPixelFormat());
    if (scaled && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) != 0) {
      SDL_FreeSurface(scaled);
      scaled = nullptr;
    }
  }
  const bool opaque = (ownSize || scaled) && isOpaque(ownSize ? source : scaled);
  // The upload frees what it is given: at its own size, one copy of the picture, made straight
  // in the format its texture keeps.
  const uint32_t format = opaque ? uint32_t{SDL_PIXELFORMAT_RGB888} : bakedPixelFormat();
  SDL_Surface* copy = ownSize ? SDL_ConvertSurfaceFormat(source, format, 0) : scaled;
  SDL_Texture* texture = opaque ? uploadOpaque(copy) : upload(copy);
  CachedTexture* entry = textures_.insert(key, texture, width, height);
  entry->opaque = opaque;
  return entry->texture ? entry : nullptr;
}

void SdlRenderer::drawImage(const DrawItem& item) {
  const Image& image = *item.image();
  const Color color = image.color.withAlpha(image.color.a * item.opacity);
  if (color.a <= 0.002f && image.outlineWidth <= 0) return;
  const Vec2 half = item.size * 0.5f;
  Vec2 localMin = half * -1.0f, localMax = half;
  const Quad full = quadOf(item, localMin, localMax);
  const float pw = full.width(), ph = full.height();
  if (pw < 0.05f || ph < 0.05f) return;
  const Motion motion =
      track(&image, pw, ph, packArgb(image.color) * 31u + packArgb(image.outlineColor),
            item.size * viewport_.scale);
  // Baked at the pixel size it rests at when a tween only scales it down from there.
  const bool moving = motion.size && !motion.fromRest;
  const float bw = motion.fromRest ? motion.restW : pw, bh = motion.fromRest ? motion.restH : ph;
  const float unitsToPixels = bw / std::max(item.size.x, 1e-3f);

  const CachedTexture* tex = nullptr;
  if (!image.picture.empty()) {
    if (image.preserveAspect)
      if (SDL_Surface* src = pictureSource(image.picture)) {
        // Fit the picture's own aspect inside the rectangle, centred.
        const float aspect = static_cast<float>(src->w) / std::max(src->h, 1);
        if (item.size.x / std::max(item.size.y, 1e-3f) > aspect)
          localMax.x = half.y * aspect;
        else
          localMax.y = half.x / aspect;
        localMin = localMax * -1.0f;
      }
    const Quad fitted = quadOf(item, localMin, localMax);
    const float fw = fitted.width() * (bw / pw), fh = fitted.height() * (bh / ph);
    tex = moving ? pictureTexture(image.picture, bucketPixels(fw), bucketPixels(fh))
                 : pictureTexture(image.picture, static_cast<int>(std::lround(fw)),
                                  static_cast<int>(std::lround(fh)));
  }
  const BakedShape shape = bakedShapeOf(image.shape);
  // Baked in its colour and alpha unless they are changing (then white, tinted at copy time):
  // a copy with neither colour nor alpha to apply takes SDL's fast blending path.
  const bool tinted = !motion.color;
  // A gradient is baked with the shape. A plain rectangle takes a small ramp, stretched, until
  // it has settled; then it is baked whole, so its copy is 1:1 (a stretch costs a scratch pass).
  auto withGradient = [&](ShapeKey key, float w, float h) {
    if (!image.gradient) return key;
    key.hasGradient = true;
    for (size_t i = 0; i < 4; ++i) key.gradient[i] = packArgb((*image.gradient)[i]);
    if (key.shape == BakedShape::Rect && !motion.settled) {
      key.width = std::clamp(bucketPixels(w), 2, kGradientRectSide);
      key.height = std::clamp(bucketPixels(h), 2, kGradientRectSide);
    } else if (key.shape == BakedShape::Rect) {
      key.width = std::clamp(static_cast<int>(std::lround(w)), 1, kMaxBakeSide);
      key.height = std::clamp(static_cast<int>(std::lround(h)), 1, kMaxBakeSide);
    }
    return key;
  };
  auto shapeFor = [&](float w, float h, float radius, Color bakeColor) {
    const uint32_t bakeRgb = packRgb(bakeColor);
    const uint8_t bakeAlpha = tinted ? byteOf(bakeColor.a) : 255;
    if (!moving && w <= kMaxBakeSide && h <= kMaxBakeSide && shape != BakedShape::Rect) {
      ShapeKey key = shapeKeyFor(shape, w, h, radius);
      key.rgb = tinted ? bakeRgb : 0xFFFFFF;
      key.alpha = bakeAlpha;
      key.width = std::max(
          1, static_cast<int>(std::lround(shape == BakedShape::Circle ? std::max(w, h) : w)));
      key.height =
          shape == BakedShape::Circle ? key.width : std::max(1, static_cast<int>(std::lround(h)));
      key.radius = shape == BakedShape::Circle ? key.width / 2
                                               : std::clamp(static_cast<int>(std::lround(radius)),
                                                            0, std::min(key.width, key.height) / 2);
      return shapeTexture(withGradient(key, w, h));
    }
    ShapeKey key = shapeKeyFor(shape, std::min(w, float(kMaxBakeSide)),
                               std::min(h, float(kMaxBakeSide)), radius);
    key.rgb = tinted ? bakeRgb : 0xFFFFFF;
    key.alpha = bakeAlpha;
    return shapeTexture(withGradient(key, w, h));
  };
  auto copyColor = [&](Color c) { return tinted ? Color{1, 1, 1, item.opacity} : c; };

  if (image.outlineWidth > 0 && image.picture.empty()) {
    // The outline is the same shape grown by its width, drawn underneath.
    const RenderStyle& style = engine::current().renderStyle;
    const float grow = std::min(image.outlineWidth * style.outlineScale,
                                image.outlineWidth + style.outlineMaxExtra);
    const Vec2 omin = localMin - Vec2{grow, grow}, omax = localMax + Vec2{grow, grow};
    const float ow = bw + 2 * grow * unitsToPixels, oh = bh + 2 * grow * unitsToPixels;
    const Color outline = image.outlineColor.withAlpha(image.outlineColor.a * item.opacity);
    if (!(shape == BakedShape::Rect && fillPlainRect(item, omin, omax, outline)))
      if (const CachedTexture* otex =
              shapeFor(ow, oh, (image.cornerRadius + grow) * unitsToPixels, image.outlineColor)) {
        setScaling(otex->texture, motion.size);
        drawImageTexture(item, *otex, omin, omax, omin, omax, copyColor(outline), false);
      }
  }
  const bool plainRect = !tex && shape == BakedShape::Rect && !image.gradient &&
                         image.fillMethod != FillMethod::Radial;
  const bool baked = !tex;
  if (!tex) tex = shapeFor(bw, bh, image.cornerRadius * unitsToPixels, image.color);
  if (!tex || !tex->texture || color.a <= 0.002f) return;

  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.fillMethod != FillMethod::None && fill <= 0.0f) return;
  const Vec2 extMin = localMin, extMax = localMax;
  const Color texColor = baked ? copyColor(color) : color;
  if (image.fillMethod == FillMethod::Radial && fill < 1.0f) {
    drawRadial(item, *tex, localMin, localMax, texColor);
    return;
  }
  if (image.fillMethod == FillMethod::Horizontal && fill < 1.0f) {
    const float cut = (localMax.x - localMin.x) * fill;
    if (image.fillFromEnd)
      localMin.x = localMax.x - cut;
    else
      localMax.x = localMin.x + cut;
  } else if (image.fillMethod == FillMethod::Vertical && fill < 1.0f) {
    const float cut = (localMax.y - localMin.y) * fill;
    if (image.fillFromEnd)
      localMin.y = localMax.y - cut;  // from the top
    else
      localMax.y = localMin.y + cut;  // from the bottom
  }
  if (plainRect && fillPlainRect(item, localMin, localMax, color)) return;
  setScaling(tex->texture, motion.size);
  drawImageTexture(item, *tex, extMin, extMax, localMin, localMax, texColor,
                   image.gradient.has_value() && !baked);
}

// An upright plain rectangle is a fill, the cheapest thing a software renderer draws.
bool SdlRenderer::fillPlainRect(const DrawItem& item, Vec2 localMin, Vec2 localMax, Color color) {
  const Quad q = quadOf(item, localMin, localMax);
  if (!q.axisAligned()) return false;
  const SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect r{q.tl.x, q.tl.y, q.tr.x - q.tl.x, q.bl.y - q.tl.y};
  SDL_RenderFillRectF(renderer_, &r);
  return true;
}

// Copies the part [partMin, partMax] of the view's rectangle, where the whole texture spans
// [extMin, extMax] (the image's full rectangle, or its aspect-fitted part).
void SdlRenderer::drawImageTexture(const DrawItem& item, const CachedTexture& tex, Vec2 extMin,
                                   Vec2 extMax, Vec2 partMin, Vec2 partMax, Color color,
                                   bool useGradient) {
  const Image& image = *item.image();
  const Vec2 texMin = extMin, texMax = extMax, localMin = partMin, localMax = partMax;
  const float spanX = std::max(texMax.x - texMin.x, 1e-4f),
              spanY = std::max(texMax.y - texMin.y, 1e-4f);
  // Texture coordinates: u from the left, v from the top.
  const float u0 = std::clamp((localMin.x - texMin.x) / spanX, 0.0f, 1.0f);
  const float u1 = std::clamp((localMax.x - texMin.x) / spanX, 0.0f, 1.0f);
  const float v0 = std::clamp((texMax.y - localMax.y) / spanY, 0.0f, 1.0f);
  const float v1 = std::clamp((texMax.y - localMin.y) / spanY, 0.0f, 1.0f);
  const Quad q = quadOf(item, localMin, localMax);
  if (tex.opaque)
    SDL_SetTextureBlendMode(
        tex.texture, color.a >= 0.999f && !useGradient ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);

  if (useGradient && image.gradient) {
    // Corner colours interpolated at the drawn part's corners, multiplied with the colour.
    const auto& g = *image.gradient;  // top-left, top-right, bottom-right, bottom-left
    auto at = [&](float u, float v) {
      const Color top = lerp(g[0], g[1], u), bottom = lerp(g[3], g[2], u);
      return sdlColor(multiply(lerp(top, bottom, v), color));
    };
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    const std::array<SDL_Vertex, 4> v = {SDL_Vertex{{q.tl.x, q.tl.y}, at(u0, v0), {u0, v0}},
                                         SDL_Vertex{{q.tr.x, q.tr.y}, at(u1, v0), {u1, v0}},
                                         SDL_Vertex{{q.br.x, q.br.y}, at(u1, v1), {u1, v1}},
                                         SDL_Vertex{{q.bl.x, q.bl.y}, at(u0, v1), {u0, v1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex.texture, v.data(), 4, indices, 6);
    return;
  }
  setModulation(tex.texture, color);
  const SDL_Rect src{static_cast<int>(std::lround(u0 * tex.width)),
                     static_cast<int>(std::lround(v0 * tex.height)),
                     std::max(1, static_cast<int>(std::lround((u1 - u0) * tex.width))),
                     std::max(1, static_cast<int>(std::lround((v1 - v0) * tex.height)))};
  if (q.axisAligned()) {
    const SDL_FRect dst{q.tl.x, q.tl.y, q.tr.x - q.tl.x, q.bl.y - q.tl.y};
    SDL_RenderCopyF(renderer_, tex.texture, &src, &dst);
    return;
  }
  // Rotated (or mirrored): SDL turns the rectangle about its centre.
  const float w = q.width(), h = q.height();
  const Vec2 c = (q.tl + q.br) * 0.5f;
  const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  // A mirrored rectangle is the texture flipped upside down, then turned like the top edge.
  SDL_RenderCopyExF(renderer_, tex.texture, &src, &dst, q.angleDegrees(), nullptr,
                    q.mirrored() ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

// A pie sweep from 12 o'clock: a fan of triangles from the centre through the rectangle's
// corners, textured with the baked shape so the cut edges stay straight and the rim round.
void SdlRenderer::drawRadial(const DrawItem& item, const CachedTexture& tex, Vec2 localMin,
                             Vec2 localMax, Color color) {
  const Image& image = *item.image();
  const float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 360.0f;
  const Vec2 c = (localMin + localMax) * 0.5f, half = (localMax - localMin) * 0.5f;
  const float dir = image.fillClockwise ? 1.0f : -1.0f;
  // Angles clockwise from straight up at which the ray meets a corner.
  const float cornerAngle = std::atan2(half.x, half.y) * 180.0f / 3.14159265f;
  std::vector<float> angles{0.0f};
  for (float corner :
       {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle})
    if (corner < sweep) angles.push_back(corner);
  angles.push_back(sweep);
  const Affine m = sceneToOutput_ * item.transform;
  const SDL_Color vc = sdlColor(color);
  auto vertex = [&](Vec2 local) {
    const Vec2 p = m.apply(local);
    const float u = (local.x - localMin.x) / std::max(localMax.x - localMin.x, 1e-4f);
    const float v = (localMax.y - local.y) / std::max(localMax.y - localMin.y, 1e-4f);
    return SDL_Vertex{{p.x, p.y}, vc, {u, v}};
  };
  std::vector<SDL_Vertex> verts{vertex(c)};
  for (float a : angles) {
    const float rad = a * dir * 3.14159265f / 180.0f;
    const Vec2 d{std::sin(rad), std::cos(rad)};
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    verts.push_back(vertex(c + d * t));
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  SDL_RenderGeometry(renderer_, tex.texture, verts.data(), static_cast<int>(verts.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine
