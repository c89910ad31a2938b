#pragma once
// What a run cost, for `--stats`: how long each frame took to make (events, the frame's
// phases and drawing; not the time spent waiting for the next one), how many frames were
// drawn (a window draws only frames that differ from the last) and how long the loop slept
// with nothing to do. Frame times are counted per whole microsecond below
// kSlowSeconds and kept exactly above it (slow frames are few), so a soak of millions of
// frames costs a fixed amount of memory.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  static constexpr double kSlowSeconds = 0.1;

  void addFrame(double seconds);
  // The frame just added was drawn, at this time of the run's clock (seconds).
  void addDrawn(double atSeconds);
  void addIdle(double seconds) { idle_ += seconds; }
  size_t frames() const { return frames_; }
  size_t drawnFrames() const { return drawn_; }
  double lastDrawnAt() const { return lastDrawnAt_; }
  double idleSeconds() const { return idle_; }
  // 0..1 quantile of the frame times in seconds (nearest rank, to the microsecond below
  // kSlowSeconds; 0 with no frames).
  double quantile(double q) const;
  // "stats: frames <n>, drawn <d> (last at <t> s), frame p50 <a> ms, p99 <b> ms, max <c> ms,
  // idle <s> s"
  std::string line() const;

 private:
  std::vector<uint32_t> perMicrosecond_;  // counts of frames by whole microseconds
  std::vector<double> slow_;              // frames of kSlowSeconds or more, as they came
  size_t frames_ = 0;
  size_t drawn_ = 0;
  double lastDrawnAt_ = 0;
  double idle_ = 0;
};

}  // namespace engine
