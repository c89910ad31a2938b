#pragma once
// The generator's own random numbers (SplitMix64): the same seed gives the same levels on any
// machine and library, which the standard distributions do not promise.
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= value < n, for n > 0.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // lo <= value <= hi.
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }
  // [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[below(int(i))]);
  }

 private:
  uint64_t state_;
};

// A seed for one part of the work, independent of the order the parts run in.
inline uint64_t deriveSeed(uint64_t seed, uint64_t part) {
  Rng rng(seed ^ (part * 0xD1B54A32D192ED03ull));
  rng.next();
  return rng.next();
}

}  // namespace levelgen
