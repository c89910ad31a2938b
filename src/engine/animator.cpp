/*
 * Plays keyframed clips on a view and the views below it. A clip keeps its tracks and events in
 * time order; play() picks a state, sets the clock and poses the views at once, and animate() then
 * advances the clock, writes sampled values through applyPose() and runs the events it passed
 * through fireEvents(). An event may itself call play(), so play() raises serial_, and code that
 * has just run events compares it with a saved copy and leaves the clock alone when the state was
 * switched.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/view.h"

namespace engine {

AnimationClip& AnimationClip::track(std::string path, AnimProperty property,
                                    std::vector<Keyframe> keys) {
  // sample() takes the first and last keys as the ends and searches neighbouring pairs, so the
  // keys must ascend by time.
  std::sort(keys.begin(), keys.end(),
            [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  tracks_.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::event(float time, std::function<void(View&)> fn) {
  events_.push_back({time, std::move(fn)});
  // A stable sort keeps events with the same time in the order they were added, which is the order
  // they fire in.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return *this;
}

// Times outside the keys hold the nearest end value. With keys {0, 0}, {0.3, 1.1}, {0.5, 1}, time
// 0.4 falls in the last pair, halfway through its span of 0.2, and gives 1.05.
float AnimationClip::sample(const std::vector<Keyframe>& keys, float time) {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const Keyframe& a = keys[i - 1];
      const Keyframe& b = keys[i];
      float span = b.time - a.time;
      return span > 0 ? lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

void Animator::addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                        std::string next) {
  // Every stored state therefore has a clip, which play(), normalizedTime() and animate()
  // dereference without a check.
  if (!clip) return;
  for (auto& s : states_)
    if (s.name == name) {
      // Replaced in place, so state_, an index into states_, keeps pointing at the same state.
      s.clip = std::move(clip);
      s.next = std::move(next);
      return;
    }
  states_.push_back({std::move(name), std::move(clip), std::move(next)});
}

bool Animator::hasState(std::string_view name) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const State& s) { return s.name == name; });
}

void Animator::play(std::string_view name, float normalized) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name != name) continue;
    ++serial_;
    state_ = static_cast<int>(i);
    current_ = states_[i].name;
    const AnimationClip& clip = *states_[i].clip;
    time_ = std::clamp(normalized, 0.0f, 1.0f) * clip.length();
    laps_ = 0;
    // The end of a looping clip is the start of its next lap: starting at 1 gives time_ 0 and
    // laps_ 1.
    if (clip.loop() && time_ >= clip.length()) {
      time_ = 0;
      laps_ = 1;
    }
    finished_ = false;
    fresh_ = true;
    sincePose_ = 0;
    if (view()) applyPose(clip, time_);
    return;
  }
  log::warning("animator has no state " + std::string(name));
}

// Three laps plus 0.5 s of a 2 s clip give 3.25. A clip without length counts as complete.
float Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  float len = states_[static_cast<size_t>(state_)].clip->length();
  return len > 0 ? static_cast<float>(laps_) + time_ / len : 1.0f;
}

void Animator::onEnable() {
  if (!defaultState.empty()) play(defaultState);
}

void Animator::applyPose(const AnimationClip& clip, float t) {
  for (const auto& tr : clip.tracks()) {
    View* target = tr.path.empty() ? view() : view()->find(tr.path);
    if (!target) continue;
    float v = AnimationClip::sample(tr.keys, t);
    // Read again for each track, so an X track and a Y track on the same view add up instead of
    // undoing each other.
    Vec3 p = target->localPosition();
    Vec2 s = target->scale();
    switch (tr.property) {
      case AnimProperty::PositionX:
        target->setLocalPosition({v, p.y, p.z});
        break;
      case AnimProperty::PositionY:
        target->setLocalPosition({p.x, v, p.z});
        break;
      case AnimProperty::ScaleX:
        target->setScale(Vec2{v, s.y});
        break;
      case AnimProperty::ScaleY:
        target->setScale(Vec2{s.x, v});
        break;
      case AnimProperty::Scale:
        target->setScale(v);
        break;
      case AnimProperty::Rotation:
        target->setRotation(v);
        break;
      case AnimProperty::Opacity:
        target->setOpacity(v);
        break;
      case AnimProperty::Active:
        // The value is interpolated too: between 0 at 0 s and 1 at 1 s the view turns active just
        // after 0.5 s.
        target->setActive(v > 0.5f);
        break;
      case AnimProperty::ImageAlpha:
        if (auto* img = target->getComponent<Image>()) img->color.a = v;
        break;
      case AnimProperty::TextAlpha:
        if (auto* txt = target->getComponent<Text>()) txt->color.a = v;
        break;
    }
  }
}

// Events in (from, to], or [from, to] on the first step of a state or lap; a little slack
// so frame times that add up to just under an event's time still reach it. Stops when an
// event switched the state.
void Animator::fireEvents(const AnimationClip& clip, float from, float to) {
  constexpr float kSlack = 1e-4f;
  const uint64_t serial = serial_;
  const bool fromStart = fresh_;
  // Cleared before the callbacks run, because a play() inside one sets it again for the new state.
  fresh_ = false;
  for (const auto& e : clip.events()) {
    // An event at 0.2 fires in the step from 0.1 to 0.2 and is left out of the step starting at
    // 0.2, so it runs once.
    bool after = fromStart ? e.time >= from - kSlack : e.time > from + kSlack;
    if (!after || e.time > to + kSlack) continue;
    if (e.fn && view()) e.fn(*view());
    if (serial_ != serial) return;
  }
}

void Animator::animate(float deltaTime, float) {
  if (state_ < 0 || finished_ || speed <= 0) return;
  State& st = states_[static_cast<size_t>(state_)];
  std::shared_ptr<const AnimationClip> clip = st.clip;  // survives a state change in an event
  const float len = clip->length();
  const uint64_t serial = serial_;
  float advance = deltaTime * speed;
  // A looping clip without length goes this way too; the lap loop below would never use up its
  // advance.
  if (!clip->loop() || len <= 0) {
    float end = std::min(time_ + advance, len);
    float from = time_;
    time_ = end;
    applyPose(*clip, end);
    fireEvents(*clip, from, end);
    // The clock now belongs to the new state, which must not be marked finished.
    if (serial_ != serial) return;
    if (end >= len) {
      finished_ = true;
      if (!st.next.empty()) play(st.next);
    }
    return;
  }
  // Looping: fire each lap's events up to the wrap.
  sincePose_ += advance;
  // A long frame may cross several wraps: at 1.9 s of a 2 s clip, an advance of 0.3 takes a step
  // of 0.1, wraps, then takes 0.2 of the next lap.
  while (advance > 0) {
    const float step = std::min(advance, len - time_);
    if (time_ < 1e-6f) fresh_ = true;  // a new lap includes its time-0 events
    fireEvents(*clip, time_, time_ + step);
    if (serial_ != serial) return;
    time_ += step;
    advance -= step;
    if (time_ >= len) {
      time_ = 0;
      ++laps_;
    }
  }
  // The slack lets two frames of 1/60 s count as a full 1/30 s despite rounding.
  if (sincePose_ + 1e-4f < 1.0f / kLoopPosesPerSecond) return;
  sincePose_ = 0;
  applyPose(*clip, time_);
}

std::unique_ptr<Component> Animator::clone() const { return cloneOf(*this); }

}  // namespace engine
