/*
 * Collects frame times in two stores, a histogram with one bucket per microsecond and a plain list
 * for slow frames, and reads quantiles by walking the first and then sorting a copy of the second.
 */
#include "engine/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr size_t kFastBuckets = static_cast<size_t>(FrameStats::kSlowSeconds * 1e6);

}  // namespace

void FrameStats::addDrawn(double atSeconds) {
  ++drawn_;
  lastDrawnAt_ = atSeconds;
}

void FrameStats::addFrame(double seconds) {
  ++frames_;
  const long long micros = std::llround(std::max(seconds, 0.0) * 1e6);
  if (micros >= static_cast<long long>(kFastBuckets)) {
    slow_.push_back(seconds);
    return;
  }
  if (perMicrosecond_.empty()) perMicrosecond_.assign(kFastBuckets, 0);
  ++perMicrosecond_[static_cast<size_t>(micros)];
}

double FrameStats::quantile(double q) const {
  if (frames_ == 0) return 0;
  // The rank counts from 1: with 5 frames, 0.5 gives 2.5, rounded up to the third shortest.
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(frames_));
  size_t left = rank < 1 ? 1 : std::min(static_cast<size_t>(rank), frames_);
  for (size_t us = 0; us < perMicrosecond_.size(); ++us) {
    if (left <= perMicrosecond_[us]) return static_cast<double>(us) / 1e6;
    left -= perMicrosecond_[us];
  }
  // Slow frames sort after every bucketed one, so what remains of the rank indexes them directly:
  // rank 5 with 3 fast frames leaves 2, the second shortest slow one.
  std::vector<double> sorted = slow_;
  std::sort(sorted.begin(), sorted.end());
  return sorted[std::min(left, sorted.size()) - 1];
}

std::string FrameStats::line() const {
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "stats: frames %zu, drawn %zu (last at %.1f s), frame p50 %.3f ms, p99 %.3f ms, "
                "max %.3f ms, idle %.1f s",
                frames_, drawn_, lastDrawnAt_, quantile(0.5) * 1000, quantile(0.99) * 1000,
                quantile(1.0) * 1000, idle_);
  return buf;
}

}  // namespace engine
