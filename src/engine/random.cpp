#include "engine/random.h"

#include <algorithm>

namespace engine {

void Random::seed(uint64_t value) { generator_.seed(value); }

uint64_t Random::next() { return generator_(); }

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
  // Reject the top sliver of the 64-bit range so every value in the span is equally likely.
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t draw = next();
  while (draw >= limit) draw = next();
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

float Random::value() {
  // 24 bits over 2^24 - 1 steps reach both 0 and 1 exactly, and each step is a whole float.
  constexpr double kSteps = static_cast<double>((1u << 24) - 1u);
  return static_cast<float>(static_cast<double>(next() >> 40) / kSteps);
}

float Random::range(float lo, float hi) {
  const double t = value();
  const double v = static_cast<double>(lo) + (static_cast<double>(hi) - lo) * t;
  const float low = std::min(lo, hi), high = std::max(lo, hi);
  return std::clamp(static_cast<float>(v), low, high);
}

}  // namespace engine
