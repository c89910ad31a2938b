#pragma once
// Colour channels as the SDL renderer takes them: bytes, rounded and clamped.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/math.h"

namespace engine {

inline Uint8 byteOf(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color sdlColor(Color c) { return {byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a)}; }

}  // namespace engine
