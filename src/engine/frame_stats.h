#pragma once
// What a run cost, for `--stats`: how long each frame took to make (events, the frame's
// phases and drawing; not the time spent waiting for the next one) and how long the loop
// slept with nothing to draw.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  void addFrame(double seconds) { frames_.push_back(seconds); }
  void addIdle(double seconds) { idle_ += seconds; }
  size_t frames() const { return frames_.size(); }
  double idleSeconds() const { return idle_; }
  // 0..1 quantile of the frame times in seconds (nearest rank; 0 with no frames).
  double quantile(double q) const;
  // "stats: frames <n>, frame p50 <a> ms, p99 <b> ms, max <c> ms, idle <s> s"
  std::string line() const;

 private:
  std::vector<double> frames_;
  double idle_ = 0;
};

}  // namespace engine
