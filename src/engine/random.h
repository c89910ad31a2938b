#pragma once
// The seedable random generator of an engine context (engine::current().random). Two draw rules:
// whole numbers from lo up to but excluding hi, fractional numbers between both bounds inclusive.
// The draws are our own arithmetic on a 64-bit Mersenne Twister, so a seed gives the same sequence
// on every standard library. Main thread only.
#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  void seed(uint64_t value);
  // Uniform on [lo, hi); hi <= lo returns lo.
  int range(int lo, int hi);
  // Uniform on [lo, hi], both inclusive (also when hi < lo: between the two).
  float range(float lo, float hi);
  // Uniform on [0, 1], both inclusive.
  float value();
  // 64 raw bits.
  uint64_t next();

  // Fisher-Yates over our own range(), so a seed shuffles alike everywhere.
  template <typename It>
  void shuffle(It first, It last) {
    auto n = static_cast<int>(std::distance(first, last));
    for (int i = n - 1; i > 0; --i) {
      int j = range(0, i + 1);
      std::iter_swap(std::next(first, i), std::next(first, j));
    }
  }
  template <typename T>
  void shuffle(std::vector<T>& items) {
    shuffle(items.begin(), items.end());
  }

 private:
  std::mt19937_64 generator_{5489u};
};

}  // namespace engine
