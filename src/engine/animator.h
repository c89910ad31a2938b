#pragma once
// Named states playing clips defined in code. A clip has property tracks on views (by path
// below the animator's view, "" for the view itself) with keyframes, and timed events.
//
//   auto clip = std::make_shared<engine::AnimationClip>(0.5f);
//   clip->track("", engine::AnimProperty::Scale, {{0, 0}, {0.3f, 1.1f}, {0.5f, 1}});
//   clip->event(0.5f, [](engine::View& v) { ... });
//   animator->addState("Show", clip);
//   animator->play("Show");
//
// Values between keyframes are linear; Active tracks switch at keyframes (value > 0.5 is
// active). Non-looping clips hold their last frame and then move to the state's next state
// when one is named. speed 0 pauses; negative speeds are treated as 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

enum class AnimProperty {
  PositionX,
  PositionY,
  ScaleX,
  ScaleY,
  Scale,
  Rotation,
  Opacity,
  Active,
  ImageAlpha,
  TextAlpha
};

struct Keyframe {
  float time;
  float value;
};

class AnimationClip {
 public:
  explicit AnimationClip(float length, bool loop = false) : length_(length), loop_(loop) {}
  AnimationClip& track(std::string path, AnimProperty property, std::vector<Keyframe> keys);
  AnimationClip& event(float time, std::function<void(View&)> fn);

  float length() const { return length_; }
  bool loop() const { return loop_; }

  struct Track {
    std::string path;
    AnimProperty property;
    std::vector<Keyframe> keys;
  };
  struct Event {
    float time;
    std::function<void(View&)> fn;
  };
  const std::vector<Track>& tracks() const { return tracks_; }
  const std::vector<Event>& events() const { return events_; }
  static float sample(const std::vector<Keyframe>& keys, float time);

 private:
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

class Animator : public Component {
 public:
  float speed = 1;
  std::string defaultState;  // played whenever the animator is enabled

  void addState(std::string name, std::shared_ptr<const AnimationClip> clip, std::string next = {});
  bool hasState(std::string_view name) const;
  // Starts a state from normalizedTime (0..1); an unknown state logs a warning and is ignored.
  void play(std::string_view state, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  float normalizedTime() const;  // may exceed 1 for looping clips (loops completed + phase)
  bool isPlaying() const { return state_ >= 0 && !finished_; }

  void onEnable() override;
  bool animates() const override { return true; }
  bool isAnimating() const override { return isPlaying(); }
  void animate(float deltaTime, float unscaledDeltaTime) override;
  std::unique_ptr<Component> clone() const override;

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    std::string next;
  };
  void applyPose(const AnimationClip& clip, float t);
  void fireEvents(const AnimationClip& clip, float from, float to);
  std::vector<State> states_;
  int state_ = -1;
  std::string current_;
  // Seconds into the state, within the current lap for a looping clip: a float that counted
  // every lap would lose the frame's step to rounding after hours and spin on tiny steps.
  float time_ = 0;
  int64_t laps_ = 0;  // laps of a looping clip completed
  bool finished_ = false;
  bool fresh_ = false;   // the next event window includes its start
  uint64_t serial_ = 0;  // bumps on every play(), so events can tell they switched state
  // A looping clip is decoration: its pose is set at most kLoopPosesPerSecond times a second
  // (its time and events still move every frame), so a screen whose only motion is a loop
  // is drawn at that rate.
  static constexpr float kLoopPosesPerSecond = 30;
  float sincePose_ = 0;  // clip seconds since the pose was last set
};

}  // namespace engine
