/*
 * Shapes are built as closures that give a signed distance, and Canvas turns that distance into
 * pixel coverage. The unite, subtract and intersect functions nest such closures, so a compound
 * shape is still filled in one pass. Fills and glows go through blend, which composites over what
 * is already there, so the order of calls decides what ends up on top. The bytes method reads the
 * finished pixels out, and the hash and noise functions at the end share no state with the canvas.
 */
#include "canvas.h"

#include <algorithm>
#include <utility>

namespace art {

Sdf circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Sdf ring(float cx, float cy, float radius, float halfWidth) {
  return
      [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfWidth; };
}

Sdf roundBox(float cx, float cy, float hw, float hh, float radius, float degrees) {
  const float a = -degrees * 3.14159265f / 180.0f;
  const float cs = std::cos(a), sn = std::sin(a);
  // The point is turned into the box's own frame and folded into one quadrant. With hw = hh = 10
  // and radius 2, lx = 10 and ly = 0 give qx = 2 and qy = -8, so 2 + 0 - 2 = 0: on the edge.
  return [=](float x, float y) {
    // Picture rows grow downwards, so a counter-clockwise turn on screen negates y.
    const float dx = x - cx, dy = cy - y;
    const float lx = std::fabs(dx * cs - dy * sn), ly = std::fabs(dx * sn + dy * cs);
    const float qx = lx - (hw - radius), qy = ly - (hh - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf capsule(float ax, float ay, float bx, float by, float radius) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
    const float len2 = vx * vx + vy * vy;
    // When both ends coincide the length is zero, and t = 0 makes the shape a plain circle.
    const float t = len2 > 0 ? clamp01((px * vx + py * vy) / len2) : 0;
    return std::hypot(px - vx * t, py - vy * t) - radius;
  };
}

Sdf polygon(std::vector<float> xy, float radius) {
  return [pts = std::move(xy), radius](float x, float y) {
    const size_t n = pts.size() / 2;
    float best = 1e9f;
    bool inside = false;
    // Starting j at the last vertex closes the outline. With no points the loop never runs, and
    // the huge distance fills nothing.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
      const float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
      const float len2 = ex * ex + ey * ey;
      const float t = len2 > 0 ? clamp01((wx * ex + wy * ey) / len2) : 0;
      best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
      // Each edge crossed by a ray to the right flips the flag. The first test fails for a
      // horizontal edge, so yj - yi is never zero in the division.
      if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    // Subtracting the radius grows the outline outwards, so the shape reaches past its vertices by
    // that much.
    return (inside ? -best : best) - radius;
  };
}

Sdf unite(Sdf a, Sdf b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) {
    return std::max(a(x, y), -b(x, y));
  };
}
Sdf intersect(Sdf a, Sdf b) {
  return
      [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Canvas::Canvas(int width, int height, Col fill)
    : w_(width), h_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

void Canvas::blend(int x, int y, Col c, float k) {
  // Callers need not clip, as pixels off the canvas are dropped here.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float sa = clamp01(c.a * k);
  if (sa <= 0) return;
  Col& d = at(x, y);
  const float outA = sa + d.a * (1 - sa);
  if (outA <= 0) return;
  // Colours are weighted by alpha and divided by the result. Over an empty pixel keep is 0, so the
  // source colour arrives undarkened.
  const float keep = d.a * (1 - sa);
  d.r = (c.r * sa + d.r * keep) / outA;
  d.g = (c.g * sa + d.g * keep) / outA;
  d.b = (c.b * sa + d.b * keep) / outA;
  d.a = outA;
}

void Canvas::fill(const Sdf& shape, Col c, float x0, float y0, float x1, float y1) {
  fill(
      shape, [c](float, float) { return c; }, x0, y0, x1, y1);
}

void Canvas::fill(const Sdf& shape, const std::function<Col(float, float)>& paint, float x0,
                  float y0, float x1, float y1) {
  // Any negative far edge means the full canvas size, not only the default -1.
  if (x1 < 0) x1 = static_cast<float>(w_);
  if (y1 < 0) y1 = static_cast<float>(h_);
  const int ix0 = std::max(0, static_cast<int>(x0) - 1),
            iy0 = std::max(0, static_cast<int>(y0) - 1);
  const int ix1 = std::min(w_, static_cast<int>(x1) + 2),
            iy1 = std::min(h_, static_cast<int>(y1) + 2);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      // Coverage is 1 from half a pixel inside, 0.5 on the edge and 0 from half a pixel outside.
      const float k = clamp01(0.5f - shape(px, py));
      if (k > 0) blend(x, y, paint(px, py), k);
    }
}

void Canvas::glow(float cx, float cy, float radius, Col c) {
  const int x0 = std::max(0, static_cast<int>(cx - radius)),
            x1 = std::min(w_, static_cast<int>(cx + radius) + 1);
  const int y0 = std::max(0, static_cast<int>(cy - radius)),
            y1 = std::min(h_, static_cast<int>(cy + radius) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float t =
          1 -
          std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) / radius;
      // Squaring softens the falloff: halfway out, t = 0.5 gives a strength of 0.25.
      if (t > 0) blend(x, y, c, t * t);
    }
}

void Canvas::shadow(const Sdf& shape, float dx, float dy, float softness, float alpha) {
  const Col black{0, 0, 0, alpha};
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Sampling at the point minus the offset moves the shadow by plus the offset.
      const float d = shape(static_cast<float>(x) + 0.5f - dx, static_cast<float>(y) + 0.5f - dy);
      const float k = 1 - smoothstep(-softness, softness, d);
      if (k > 0) blend(x, y, black, k);
    }
}

std::vector<uint8_t> Canvas::bytes(int channels) const {
  static constexpr float kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Pass 3 or 4 channels: the buffer is sized by this number, but three colour bytes are written
  // per pixel regardless.
  std::vector<uint8_t> out(px_.size() * static_cast<size_t>(channels));
  uint8_t* o = out.data();
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Col& c = at(x, y);
      // Thresholds run from 1/32 to 31/32. A level of 100.25 becomes 101 in 4 of every 16 cells
      // and 100 in the rest, which keeps the average.
      const float dither = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
      auto q = [dither](float v) {
        return static_cast<uint8_t>(std::min(255.0f, clamp01(v) * 255.0f + dither));
      };
      *o++ = q(c.r);
      *o++ = q(c.g);
      *o++ = q(c.b);
      // Alpha is rounded without the dither, so the pattern stays out of the transparency.
      if (channels == 4) *o++ = static_cast<uint8_t>(clamp01(c.a) * 255.0f + 0.5f);
    }
  return out;
}

float hash01(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The 24 bits kept fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>(h >> 8) / 16777216.0f;
}

float noise1(float x, uint32_t seed) {
  // Floor, unlike a cast, rounds down below zero: x = -0.25 lies in cell -1 with t = 0.75.
  const float fl = std::floor(x);
  const auto i = static_cast<int32_t>(fl);
  const float t = x - fl, s = t * t * (3 - 2 * t);
  return mixf(hash01(static_cast<uint32_t>(i), seed), hash01(static_cast<uint32_t>(i + 1), seed),
              s);
}

}  // namespace art
