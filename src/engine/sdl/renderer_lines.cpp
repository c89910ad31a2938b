// Lines (a textured quad per segment, colour and width running from start to end, round
// joins) and particle bursts (baked dots and stars).
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/line_renderer.h"
#include "engine/particles.h"
#include "engine/sdl/color_bytes.h"
#include "engine/sdl/renderer.h"

namespace engine {

// Joins and particles both end here: the picture is stretched to a square of the given size in
// output pixels, turned by degrees about its centre. The tint stays set on the cached texture, so
// it is set again before each copy.
void SdlRenderer::copyCentered(const CachedTexture& tex, Vec2 center, float size, float angle,
                               Color color) {
  if (!tex.texture || size < 0.5f || color.a <= 0.002f) return;
  SDL_SetTextureColorMod(tex.texture, byteOf(color.r), byteOf(color.g), byteOf(color.b));
  SDL_SetTextureAlphaMod(tex.texture, byteOf(color.a));
  const SDL_FRect dst{center.x - size * 0.5f, center.y - size * 0.5f, size, size};
  // A turn too small to see takes the plain copy.
  if (std::abs(angle) < 0.01f)
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  else
    SDL_RenderCopyExF(renderer_, tex.texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::drawLine(const DrawItem& item) {
  const LineRenderer& line = *item.line();
  const std::vector<Vec2> canvas = line.canvasPoints();
  if (canvas.size() < 2) return;
  std::vector<Vec2> pts(canvas.size());
  std::vector<float> along(canvas.size(), 0.0f);
  // Lengths are summed in output pixels, so t below is the share of the drawn length, not of the
  // point count. Points 30 and then 10 pixels apart give along 0, 30, 40, so the middle one has t
  // = 0.75 and a width running from 10 to 2 is 4 there.
  for (size_t i = 0; i < canvas.size(); ++i) {
    pts[i] = sceneToOutput_.apply(canvas[i]);
    if (i > 0) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).length();
  }
  const float total = along.back();
  // Coinciding points leave no length to divide by.
  if (total < 0.01f) return;
  auto colorAt = [&](float t) {
    Color c = lerp(line.startColor, line.endColor, t);
    return c.withAlpha(c.a * item.opacity);
  };
  // A negative width counts as zero, so the two sides of a quad never swap.
  auto widthAt = [&](float t) {
    return std::max(lerp(line.startWidth, line.endWidth, t), 0.0f) * viewport_.scale;
  };

  // One cross-section texture for the whole line, sized for its average width.
  const float averageWidth = (widthAt(0) + widthAt(1)) * 0.5f;
  if (averageWidth < 0.1f) return;
  const CachedTexture* profile = shapeTexture(lineProfileKey(averageWidth));
  if (!profile || !profile->texture) return;
  SDL_SetTextureColorMod(profile->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(profile->texture, 255);
  // The profile's solid part is its width minus the two soft edge pixels.
  const float edge = static_cast<float>(profile->width) / std::max(profile->width - 2, 1);

  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  verts.reserve(pts.size() * 4);
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const Vec2 d = pts[i + 1] - pts[i];
    const float len = d.length();
    // A repeated point has no direction to divide out. Indices start from the vertices pushed so
    // far, so a skipped segment leaves them right.
    if (len < 0.01f) continue;
    // The direction turned a quarter: (10, 0) gives (0, 1). Corners 0 and 3 lie on this side and 1
    // and 2 on the other, so the two triangles share the diagonal from 0 to 2.
    const Vec2 n{-d.y / len, d.x / len};
    const float t0 = along[i] / total, t1 = along[i + 1] / total;
    const float h0 = widthAt(t0) * 0.5f * edge, h1 = widthAt(t1) * 0.5f * edge;
    const SDL_Color c0 = sdlColor(colorAt(t0)), c1 = sdlColor(colorAt(t1));
    const int base = static_cast<int>(verts.size());
    verts.push_back({{pts[i].x + n.x * h0, pts[i].y + n.y * h0}, c0, {0, 0.5f}});
    verts.push_back({{pts[i].x - n.x * h0, pts[i].y - n.y * h0}, c0, {1, 0.5f}});
    verts.push_back({{pts[i + 1].x - n.x * h1, pts[i + 1].y - n.y * h1}, c1, {1, 0.5f}});
    verts.push_back({{pts[i + 1].x + n.x * h1, pts[i + 1].y + n.y * h1}, c1, {0, 0.5f}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (!verts.empty())
    SDL_RenderGeometry(renderer_, profile->texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
  if (!line.roundJoins) return;
  // A dot on every inner point fills the wedge between two segments' quads.
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    // The same t as the quads meeting here, so the dot matches their width and colour. The line's
    // two ends get no dot and stay flat.
    const float t = along[i] / total, w = widthAt(t);
    if (w < 1.5f) continue;
    if (const CachedTexture* dot = shapeTexture(shapeKeyFor(BakedShape::Circle, w, w, 0)))
      copyCentered(*dot, pts[i], w, 0, colorAt(t));
  }
}

void SdlRenderer::drawParticles(const DrawItem& item) {
  const ParticleBurst& burst = *item.particles();
  if (burst.particles().empty()) return;
  const Affine m = sceneToOutput_ * item.transform;
  // The root of the area factor gives one size for uneven scales: 2 by 8 makes 4. A mirrored
  // transform has a negative determinant, hence the abs.
  const float unitsToPixels = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
  const float baseAngle = std::atan2(m.b, m.a) * 180.0f / 3.14159265f;
  const BakedShape shape =
      burst.shape == ParticleBurst::Shape::Star ? BakedShape::Star : BakedShape::Circle;
  for (const Particle& p : burst.particles()) {
    const float alpha = burst.alphaOf(p) * p.color.a * item.opacity;
    const float size = p.size * unitsToPixels;
    // Tested before the lookup so that an invisible particle never asks for a baked shape.
    if (alpha <= 0.002f || size < 0.5f) continue;
    const CachedTexture* tex = shapeTexture(shapeKeyFor(shape, size, size, 0));
    if (!tex) continue;
    // Local rotation is counter-clockwise with y up; on screen SDL turns clockwise.
    const float angle = shape == BakedShape::Star ? baseAngle - p.rotation : 0.0f;
    copyCentered(*tex, m.apply(p.position), size, angle, p.color.withAlpha(alpha));
  }
}

}  // namespace engine
