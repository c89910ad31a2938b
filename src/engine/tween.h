#pragma once
// Tweens: a property animated over a duration with an easing curve.
//
//   engine::tween::moveLocal(view, {0, 195, 0}, 0.3f).delay(2.0f).ease(engine::Ease::OutBack)
//       .onComplete([] { ... });
//   engine::tween::fade(image, 0.0f, 0.1f);
//   auto seq = engine::tween::sequence();
//   seq.append(engine::tween::scale(view, 1.2f, 0.1f)).append(engine::tween::scale(view, 1.0f,
//   0.1f))
//      .appendCallback([] { ... });
//   engine::tween::kill(view);
//
// A tween starts in the tween phase of the frame it was made in (engine/app.h), or of the next
// frame when made inside that phase; its start value is read when its delay is over. A tween
// dies with the view it animates (destroyed views never see a tween again) and its callbacks
// then do not run. Tweens without a named easing use kDefaultEase. Loops: n times in all,
// -1 forever; Yoyo plays every other loop backwards.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"

namespace engine {

class View;
class Image;
class Text;
class Component;

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenData;
}

// The live tweens of an engine context (engine::current().tweens); the functions of
// engine::tween below work on the current one.
struct TweenManager {
  std::vector<std::shared_ptr<detail::TweenData>> active;
  std::vector<std::shared_ptr<detail::TweenData>> pending;
  bool updating = false;
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenData> data) : data_(std::move(data)) {}

  Tween& delay(float seconds);
  Tween& ease(Ease ease);
  Tween& loops(int count, LoopType type = LoopType::Restart);
  Tween& onComplete(std::function<void()> fn);
  Tween& onUpdate(std::function<void()> fn);
  Tween& onStart(std::function<void()> fn);
  // The end value counts from the start value (moveLocal by, not to).
  Tween& relative(bool on = true);
  // Runs on unscaled time (ignores Time::timeScale).
  Tween& unscaled(bool on = true);
  Tween& setId(std::string id);
  // What kill(target)/isTweening(target) match. A view or component target also ties the
  // tween's life to that view.
  Tween& setTarget(const View* target);
  Tween& setTarget(const Component* target);
  Tween& setTarget(const void* target);

  // Still running (not finished, not killed).
  bool isActive() const;
  bool isComplete() const;
  float duration() const;
  // Stops it; with complete, jumps to the end first and runs onComplete.
  void kill(bool complete = false);
  void complete() { kill(true); }

  const std::shared_ptr<detail::TweenData>& data() const { return data_; }

 protected:
  std::shared_ptr<detail::TweenData> data_;
};

// A timeline of tweens and callbacks, itself a tween.
class Sequence : public Tween {
 public:
  using Tween::Tween;
  Sequence& append(Tween tween);            // after everything so far
  Sequence& join(Tween tween);              // with the last appended or joined item
  Sequence& insert(float at, Tween tween);  // at a time from the start
  Sequence& appendInterval(float seconds);
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float at, std::function<void()> fn);

  Sequence& delay(float s) {
    Tween::delay(s);
    return *this;
  }
  Sequence& loops(int n, LoopType t = LoopType::Restart) {
    Tween::loops(n, t);
    return *this;
  }
  Sequence& onComplete(std::function<void()> fn) {
    Tween::onComplete(std::move(fn));
    return *this;
  }
  Sequence& unscaled(bool on = true) {
    Tween::unscaled(on);
    return *this;
  }
  Sequence& setId(std::string id) {
    Tween::setId(std::move(id));
    return *this;
  }
  template <typename T>
  Sequence& setTarget(const T* t) {
    Tween::setTarget(t);
    return *this;
  }
};

namespace tween {

// Views.
Tween moveLocal(View* view, Vec3 to, float duration);
Tween moveLocalX(View* view, float x, float duration);
Tween moveLocalY(View* view, float y, float duration);
Tween moveWorld(View* view, Vec3 to, float duration);  // world units
Tween scale(View* view, float to, float duration);
Tween scale(View* view, Vec2 to, float duration);
Tween rotate(View* view, float degrees, float duration);  // local rotation, no wrapping
Tween size(View* view, Vec2 to, float duration);
Tween fade(View* view, float opacity, float duration);  // the view's group opacity
// Widgets (the tween's target is the widget; it dies with the widget's view).
Tween color(Image* image, Color to, float duration);
Tween fade(Image* image, float alpha, float duration);
Tween fillAmount(Image* image, float to, float duration);
Tween color(Text* text, Color to, float duration);
Tween fade(Text* text, float alpha, float duration);
// Plain numbers.
Tween to(std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween value(float from, float to, float duration, std::function<void(float)> onValue);
Tween delayedCall(float seconds, std::function<void()> fn);
Sequence sequence();

// Kills every tween with that target (views, widgets or setTarget values); with complete,
// each jumps to its end and runs onComplete first. Returns how many.
int kill(const void* target, bool complete = false);
int killById(std::string_view id, bool complete = false);
int killAll(bool complete = false);
bool isTweening(const void* target);
size_t activeCount();

// The app's side: one step of the tween phase; and dropping every tween.
void update(float deltaTime, float unscaledDeltaTime);
void clear();
// Views and components call this as they die.
void forgetOwner(const View* view);
void forgetTarget(const void* target);

}  // namespace tween
}  // namespace engine
