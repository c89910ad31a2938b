#pragma once
// Integer arithmetic for balances: results stop at the 32-bit limits instead of wrapping, so a
// hand-edited or huge balance can never turn negative by adding to it.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t saturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

constexpr int32_t saturatingSub(int32_t a, int32_t b) {
  const int64_t difference = static_cast<int64_t>(a) - b;
  return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

constexpr int32_t saturatingMul(int32_t a, int32_t b) {
  const int64_t product = static_cast<int64_t>(a) * b;
  return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace engine
