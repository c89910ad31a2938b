#pragma once
// Runs fn(0) .. fn(count - 1) on up to `threads` threads, handing out indices one at a time.
// Each call must write only its own slot of the results, so the outcome never depends on the
// thread count or on which thread ran which index.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace levelgen {

template <class Fn>
void parallelFor(size_t count, int threads, Fn&& fn) {
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i; (i = next.fetch_add(1)) < count;) fn(i);
  };
  std::vector<std::thread> pool;
  const size_t extra = std::min(count, static_cast<size_t>(std::max(1, threads))) - (count > 0);
  for (size_t t = 0; t < extra; ++t) pool.emplace_back(worker);
  worker();
  for (auto& t : pool) t.join();
}

}  // namespace levelgen
