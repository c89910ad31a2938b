#pragma once
// The frame clock of an engine context (engine::current().time). time() is game time at the start
// of the current frame (it follows timeScale and stops at 0); realtime() is unscaled time since the
// app started; deltaTime() is this frame's game-time step. One game-time step is capped at
// kMaxDeltaTime so a stalled window does not make everything jump. Main thread only; the app
// advances it.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
  // Slack for comparing accumulated frame times with due times (1/60 steps do not add up
  // exactly in binary).
  static constexpr double kEpsilon = 1e-5;

  float deltaTime() const { return static_cast<float>(delta_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float time() const { return static_cast<float>(time_); }
  double timeAsDouble() const { return time_; }
  float realtime() const { return static_cast<float>(realtime_); }
  double realtimeAsDouble() const { return realtime_; }
  uint64_t frameCount() const { return frame_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // The app's side: start a frame of realDelta seconds, or go back to zero.
  void advance(double realDelta);
  // Time a window slept with nothing live: both clocks move on, but it is no frame and no
  // frame's step (nothing that waits on the clock was due before the rest ended).
  void rest(double seconds);
  // Real seconds until game time reaches `gameTime` at the current scale: 0 when it has,
  // infinity while the game clock stands still.
  double realSecondsUntil(double gameTime) const;
  void reset();

 private:
  double delta_ = 0, unscaledDelta_ = 0, time_ = 0, realtime_ = 0;
  uint64_t frame_ = 0;
  float timeScale_ = 1;
};

}  // namespace engine
