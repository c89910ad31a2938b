#pragma once
// A 2D affine map (rotation, scale, translation) used for view transforms: the view's local
// layout space (origin at its centre, y up) to the canvas (origin at the canvas centre, y up).
#include <cmath>

#include "engine/math.h"

namespace engine {

struct Affine {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // A degenerate map (zero scale) inverts to a map onto the origin rather than to NaNs.
  Affine inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // Translate, then rotate counter-clockwise by degrees, then scale.
  static Affine trs(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * 3.14159265358979f / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // Accumulated rotation (degrees) and scale magnitudes, for renderers that draw rotated boxes.
  float rotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
  Vec2 scaleMagnitude() const {
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    return {sx, sx > 0 ? det / sx : std::sqrt(c * c + d * d)};
  }
};

}  // namespace engine
