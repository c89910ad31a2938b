#pragma once
// The art tool's drawing surface: float RGBA pixels with straight alpha, shapes filled from
// signed distance functions (distance in pixels, negative inside) so every edge is smooth.
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace art {

struct Col {
  float r = 0, g = 0, b = 0, a = 1;
  static Col hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
  }
  Col withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr float kPi = 3.14159265f;
// The gold and white every icon shares.
inline const Col kWhite{1, 1, 1, 1};
inline const Col kGold = Col::hex(0xFFC93C);

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float mixf(float a, float b, float t) { return a + (b - a) * t; }
inline Col mix(Col a, Col b, float t) {
  return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t), mixf(a.a, b.a, t)};
}
inline Col lighten(Col c, float t) { return mix(c, Col{1, 1, 1, c.a}, t); }
inline Col darken(Col c, float t) { return mix(c, Col{0, 0, 0, c.a}, t); }
inline float smoothstep(float e0, float e1, float x) {
  const float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Signed distances, in pixels, for a point (x, y).
using Sdf = std::function<float(float x, float y)>;
Sdf circle(float cx, float cy, float radius);
Sdf ring(float cx, float cy, float radius, float halfWidth);
// A box of half sizes (hw, hh) with rounded corners, rotated by `degrees` (counter-clockwise).
Sdf roundBox(float cx, float cy, float hw, float hh, float radius, float degrees = 0);
Sdf capsule(float ax, float ay, float bx, float by, float radius);
// A closed polygon (any winding, may be concave), corners rounded by `radius`.
Sdf polygon(std::vector<float> xy, float radius = 0);
Sdf unite(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);  // a without b
Sdf intersect(Sdf a, Sdf b);

class Canvas {
 public:
  Canvas(int width, int height, Col fill = {0, 0, 0, 0});
  int width() const { return w_; }
  int height() const { return h_; }
  Col& at(int x, int y) {
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }
  const Col& at(int x, int y) const {
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
  }

  // Source over destination with coverage `k` (0..1).
  void blend(int x, int y, Col c, float k);
  // Fills the shape inside the box (x0, y0)-(x1, y1) (pixels; the whole canvas by default).
  void fill(const Sdf& shape, Col c, float x0 = 0, float y0 = 0, float x1 = -1, float y1 = -1);
  // Fills with a colour chosen per pixel.
  void fill(const Sdf& shape, const std::function<Col(float x, float y)>& paint, float x0 = 0,
            float y0 = 0, float x1 = -1, float y1 = -1);
  // A disc, filled only inside its own box.
  void disc(float cx, float cy, float radius, Col c) {
    fill(circle(cx, cy, radius), c, cx - radius - 1, cy - radius - 1, cx + radius + 1,
         cy + radius + 1);
  }
  // A soft glow: colour at full strength at the centre falling to nothing at `radius`.
  void glow(float cx, float cy, float radius, Col c);
  // A drop shadow of the shape, offset and blurred by `softness` pixels.
  void shadow(const Sdf& shape, float dx, float dy, float softness, float alpha);

  // 8-bit pixels with a light ordered dither so gradients do not band.
  std::vector<uint8_t> bytes(int channels) const;

 private:
  int w_, h_;
  std::vector<Col> px_;
};

// A cheap deterministic hash noise in [0, 1).
float hash01(uint32_t a, uint32_t b = 0);
// Smooth 1-D value noise in [0, 1] with a period of 1 unit of x per cell.
float noise1(float x, uint32_t seed);

}  // namespace art
