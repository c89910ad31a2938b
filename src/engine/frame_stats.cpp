#include "engine/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double FrameStats::quantile(double q) const {
  if (frames_.empty()) return 0;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
  const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameStats::line() const {
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "stats: frames %zu, frame p50 %.3f ms, p99 %.3f ms, max %.3f ms, idle %.1f s",
                frames_.size(), quantile(0.5) * 1000, quantile(0.99) * 1000, quantile(1.0) * 1000,
                idle_);
  return buf;
}

}  // namespace engine
