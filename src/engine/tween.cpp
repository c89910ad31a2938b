// Tween engine: tween records, the timeline arithmetic (delay, loops, yoyo), sequences, the
// builders for each property, and kill/lookup by target.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/view.h"

namespace engine {
namespace detail {

// The record shared by Tween handles, the manager's lists and the items of a sequence. It waits
// out its delay, is started once by gotoTime() and ends finished or killed, after which advance()
// passes it by.
struct TweenData {
  const void* target = nullptr;
  const View* owner = nullptr;
  std::string id;
  float duration = 0, delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool relative = false, unscaled = false;

  float time = 0;  // since creation, delay included
  bool started = false, finished = false, killed = false, inSequence = false;
  // Runs once, when the delay is over, and is passed `relative`; property() reads the start value
  // in it.
  std::function<void(bool)> startup;
  // Takes eased progress, not seconds.
  std::function<void(float)> apply;
  std::function<void()> onComplete, onUpdate, onStart;

  struct Item {
    // Seconds from the start of one loop, the sequence's own delay not counted.
    float at = 0;
    std::shared_ptr<TweenData> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  bool isSequence = false;
  std::vector<Item> items;
  float lastStart = 0;  // where the last appended item began, for join
  float length = 0;     // sequence: end of its last item

  bool dead() const { return killed || finished; }
  // One loop's length; sequences measure their items.
  float loopLength() const { return isSequence ? length : duration; }
  // Delay plus every loop (one loop when infinite: inside a sequence that is all it plays).
  float fullLength() const {
    // With delay 0.5, duration 0.2 and 3 loops this is 0.5 + 0.6 = 1.1.
    return delay + loopLength() * static_cast<float>(loops < 0 ? 1 : loops);
  }
  // Ends the record without running its callbacks. Emptying the functions frees what they captured
  // even while a handle still holds the record. It stays in its list until update() or clear()
  // removes it.
  void drop() {
    killed = true;
    startup = nullptr;
    apply = nullptr;
    onComplete = onUpdate = onStart = nullptr;
    for (auto& it : items) {
      it.callback = nullptr;
      if (it.tween) it.tween->drop();
    }
  }
};

}  // namespace detail

namespace {

using detail::TweenData;
using Ptr = std::shared_ptr<TweenData>;

using Manager = TweenManager;

Manager& manager() { return current().tweens; }

Ptr create(const void* target, const View* owner, float duration) {
  auto d = std::make_shared<TweenData>();
  d->target = target;
  d->owner = owner;
  d->duration = std::max(0.0f, duration);
  // A tween made by a callback during update() goes to pending: active is being walked then, and
  // the new tween must not get a step of the frame that made it.
  Manager& m = manager();
  (m.updating ? m.pending : m.active).push_back(d);
  return d;
}

void gotoTime(TweenData& d, float t);

// Positions a sequence's items at time t of one loop.
void gotoItems(TweenData& seq, float t, bool forward) {
  for (auto& it : seq.items) {
    if (it.callback) {
      // Callbacks run only while the sequence plays forward, and not again until rearm() clears
      // fired.
      if (forward && !it.fired && t + Time::kEpsilon >= it.at) {
        it.fired = true;
        // The copy keeps the function alive while it runs: if it kills the sequence, drop()
        // empties it.callback.
        auto cb = it.callback;
        cb();
        if (seq.killed) return;
      }
      continue;
    }
    TweenData& c = *it.tween;
    if (c.killed) continue;
    // An item whose turn has not come is left untouched, so its start value is read only after the
    // items before it have moved the property. One already started is still placed when time runs
    // backwards.
    if (t + Time::kEpsilon < it.at && !c.started) continue;
    // An item at 0.3 of length 0.2 gets local 0.2 at t = 0.6, so items already over are set to
    // their end again at each step.
    float local = std::clamp(t - it.at, 0.0f, c.fullLength());
    gotoTime(c, local);
    if (seq.killed) return;
    // An item's onComplete runs from here, since advance() ignores tweens in a sequence; finished
    // keeps it from running twice.
    if (forward && !c.finished && local + Time::kEpsilon >= c.fullLength()) {
      c.finished = true;
      if (c.onComplete) {
        auto cb = c.onComplete;
        cb();
        if (seq.killed) return;
      }
    }
  }
}

// Sets a tween to time t since its creation (delay included) and runs onStart/onUpdate.
void gotoTime(TweenData& d, float t) {
  if (d.killed) return;
  d.time = t;
  // Still in the delay, so only the time is noted. A started tween that is set back into its delay
  // goes on instead, with p held at 0.
  if (t + Time::kEpsilon < d.delay && !d.started) return;
  if (!d.started) {
    d.started = true;
    if (d.startup) d.startup(d.relative);
    if (d.onStart) d.onStart();
    if (d.killed) return;
  }
  const float len = d.loopLength();
  float p = std::max(0.0f, t - d.delay);
  // A tween of no length keeps these values, and lin below becomes 1 without a division: it lands
  // on its end value at once.
  float local = len;
  int loop = 0;
  if (len > 0) {
    const int total = std::max(1, d.loops);
    // Without this branch the end would count as the first moment of one loop more: length 0.2, 3
    // loops and p = 0.6 would give loop 3 at local 0 instead of loop 2 at local 0.2.
    if (d.loops >= 0 && p + Time::kEpsilon >= len * static_cast<float>(total)) {
      loop = total - 1;  // at (or past) the end: land exactly on the end value
      local = len;
    } else {
      loop = static_cast<int>(std::floor((p + Time::kEpsilon) / len));
      // The slack can round loop up a little early: length 0.5 and p = 0.999995 give loop 2, and p
      // - 1.0 is below zero, hence the max.
      local = std::max(0.0f, p - static_cast<float>(loop) * len);
    }
  }
  // Loops count from 0, so the odd ones run backwards, and a Yoyo of 2 loops ends where it began.
  bool backwards = d.loopType == LoopType::Yoyo && (loop % 2 == 1);
  if (d.isSequence) {
    float at = backwards ? len - local : local;
    gotoItems(d, at, !backwards);
  } else if (d.apply) {
    float lin = len > 0 ? local / len : 1.0f;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into a backward
    // loop, lin is 0.75.
    if (backwards) lin = 1 - lin;
    d.apply(evaluate(d.ease, lin));
  }
  if (d.killed) return;
  if (d.onUpdate) d.onUpdate();
}

// Restart loops of a sequence re-arm its callbacks and items.
void rearm(TweenData& seq) {
  // started is left alone: the items replay from the start values read the first time, and startup
  // and onStart do not run again.
  for (auto& it : seq.items) {
    it.fired = false;
    if (it.tween) {
      it.tween->finished = false;
      rearm(*it.tween);
    }
  }
}

// One step for a tween that stands on its own; gotoItems() places those inside a sequence.
void advance(TweenData& d, float dt) {
  if (d.dead() || d.inSequence) return;
  const float before = d.time;
  const float len = d.loopLength();
  float t = before + dt;
  if (d.isSequence && len > 0 && t > d.delay) {
    int loopBefore = static_cast<int>(std::floor(std::max(0.0f, before - d.delay) / len));
    int loopNow = static_cast<int>(std::floor(std::max(0.0f, t - d.delay) / len));
    // The end of the last loop is no crossing: with loops = 1, length 1 and no delay, t = 1.2
    // gives loopNow 1, which is not below 1.
    if (loopNow > loopBefore && (d.loops < 0 || loopNow < d.loops)) {
      // Finish the loop we were in, then start the next from its beginning.
      gotoTime(d, d.delay + static_cast<float>(loopNow) * len - 1e-6f);
      if (d.dead()) return;
      // Has to come before the next gotoTime(), which passes over callbacks whose fired is still
      // set.
      rearm(d);
    }
  }
  gotoTime(d, t);
  if (d.dead()) return;
  // A negative loop count never ends here. finished is set ahead of the callback, so isComplete()
  // is already true inside it.
  if (d.loops >= 0 && t + Time::kEpsilon >= d.fullLength()) {
    d.finished = true;
    if (d.onComplete) {
      // Copied because the callback may lead to forgetOwner(), whose drop() would empty
      // d.onComplete while it runs.
      auto cb = d.onComplete;
      cb();
    }
  }
}

void killOne(TweenData& d, bool complete) {
  if (d.dead()) return;
  // A tween inside a sequence is only dropped, even with complete, as its place in time belongs to
  // the sequence.
  if (complete && !d.inSequence) {
    // A tween still in its delay is started by this jump, so its start value is read and onStart
    // runs. If a callback kills it on the way, onComplete does not run.
    gotoTime(d, d.fullLength());
    if (d.dead()) return;
    d.finished = true;
    // Taken out first, since drop() empties it; the callback then sees a tween that is no longer
    // active.
    auto cb = d.onComplete;
    d.drop();
    if (cb) cb();
    return;
  }
  d.drop();
}

template <typename F>
void visitTween(const Ptr& p, F& fn) {
  fn(p);
  for (auto& it : p->items)
    if (it.tween) visitTween(it.tween, fn);
}

// Both lists, and the tweens inside sequences.
template <typename F>
void forEachTween(F&& fn) {
  Manager& m = manager();
  for (size_t i = 0; i < m.active.size(); ++i) visitTween(m.active[i], fn);
  for (size_t i = 0; i < m.pending.size(); ++i) visitTween(m.pending[i], fn);
}

void takeIntoSequence(const Ptr& child) {
  child->inSequence = true;
  Manager& m = manager();
  // During update() an erase would shift the entries being walked. The child stays listed instead,
  // inSequence makes advance() skip it, and the sweep at the end of update() removes it.
  if (!m.updating) {
    std::erase(m.active, child);
    std::erase(m.pending, child);
  }
}

template <typename T>
T addValues(T a, T b) {
  if constexpr (std::is_same_v<T, Color>) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
  } else {
    return a + b;
  }
}

template <typename T>
Tween property(const void* target, const View* owner, float duration, std::function<T()> get,
               std::function<void(T)> set, T to) {
  Ptr d = create(target, owner, duration);
  struct Span {
    T from, to;
  };
  // startup and apply are separate functions that need the same range, so both hold this one.
  // `from` is a placeholder until startup reads the property.
  auto span = std::make_shared<Span>(Span{to, to});
  d->startup = [span, get](bool rel) {
    span->from = get();
    // A start of 100 and a `to` of 30 end at 130. This changes the range itself, so it relies on
    // startup running once.
    if (rel) span->to = addValues(span->from, span->to);
  };
  d->apply = [span, set](float e) { set(lerp(span->from, span->to, e)); };
  return Tween(d);
}

}  // namespace

// --- Tween handle ---------------------------------------------------------------------------

Tween& Tween::delay(float s) {
  // Set delay and loops before adding the tween to a sequence: addItem() measures it then, and
  // later changes do not move the sequence's end.
  if (data_) data_->delay = std::max(0.0f, s);
  return *this;
}
Tween& Tween::ease(Ease e) {
  if (data_) data_->ease = e;
  return *this;
}
Tween& Tween::loops(int n, LoopType t) {
  if (data_) {
    // 0 counts as one loop; a negative count means forever.
    data_->loops = n == 0 ? 1 : n;
    data_->loopType = t;
  }
  return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
  if (data_) data_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
  if (data_) data_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
  if (data_) data_->onStart = std::move(fn);
  return *this;
}
Tween& Tween::relative(bool on) {
  // Read once, as the tween starts; changing it later has no effect.
  if (data_) data_->relative = on;
  return *this;
}
Tween& Tween::unscaled(bool on) {
  if (data_) data_->unscaled = on;
  return *this;
}
Tween& Tween::setId(std::string id) {
  if (data_) data_->id = std::move(id);
  return *this;
}
Tween& Tween::setTarget(const View* t) {
  if (data_) data_->target = t, data_->owner = t;
  return *this;
}
Tween& Tween::setTarget(const Component* t) {
  // The component is what kill() matches, while its view decides how long the tween lives.
  if (data_) data_->target = t, data_->owner = t ? t->view() : nullptr;
  return *this;
}
Tween& Tween::setTarget(const void* t) {
  // The owner stays as it was, so a view tween given another key here still dies with its view.
  if (data_) data_->target = t;
  return *this;
}
bool Tween::isActive() const { return data_ && !data_->dead(); }
bool Tween::isComplete() const { return data_ && data_->finished; }
// One loop without the delay; for a sequence, its length so far.
float Tween::duration() const { return data_ ? data_->loopLength() : 0; }
void Tween::kill(bool complete) {
  if (data_) killOne(*data_, complete);
}

// --- Sequence -------------------------------------------------------------------------------

namespace {
void addItem(TweenData& seq, float at, Ptr tween, std::function<void()> cb) {
  if (tween) {
    takeIntoSequence(tween);
    // The length only grows: a short tween inserted in the middle leaves it as it is.
    seq.length = std::max(seq.length, at + tween->fullLength());
  } else {
    seq.length = std::max(seq.length, at);
  }
  seq.items.push_back({at, std::move(tween), std::move(cb), false});
}
}  // namespace

Sequence& Sequence::append(Tween tween) {
  if (!data_ || !tween.data()) return *this;
  // Noted before addItem() moves the end. Appending 0.3 and 0.2, then joining 0.5, starts the
  // joined tween at 0.3 and makes the length 0.8.
  data_->lastStart = data_->length;
  addItem(*data_, data_->length, tween.data(), nullptr);
  return *this;
}
Sequence& Sequence::join(Tween tween) {
  if (!data_ || !tween.data()) return *this;
  // lastStart does not move, so several joins in a row all start with the same appended tween.
  addItem(*data_, data_->lastStart, tween.data(), nullptr);
  return *this;
}
Sequence& Sequence::insert(float at, Tween tween) {
  if (!data_ || !tween.data()) return *this;
  addItem(*data_, std::max(0.0f, at), tween.data(), nullptr);
  return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
  // No item is stored; the next append just starts later, and a gap at the end delays completion.
  if (data_) data_->length += std::max(0.0f, seconds);
  return *this;
}
Sequence& Sequence::prependInterval(float seconds) {
  if (!data_) return *this;
  seconds = std::max(0.0f, seconds);
  // Items, length and lastStart shift together, so a later join still lines up with the last
  // append.
  for (auto& it : data_->items) it.at += seconds;
  data_->length += seconds;
  data_->lastStart += seconds;
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
  if (data_) addItem(*data_, data_->length, nullptr, std::move(fn));
  return *this;
}
Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
  if (data_) addItem(*data_, std::max(0.0f, at), nullptr, std::move(fn));
  return *this;
}

// --- Builders -------------------------------------------------------------------------------

namespace tween {

// The functions hold v as a raw pointer. Passing it as target and owner is what lets forgetOwner()
// drop the tween when the view dies.
Tween moveLocal(View* v, Vec3 to, float d) {
  return property<Vec3>(
      v, v, d, [v] { return v->localPosition(); }, [v](Vec3 p) { v->setLocalPosition(p); }, to);
}
Tween moveLocalX(View* v, float x, float d) {
  return property<float>(
      v, v, d, [v] { return v->localPosition().x; },
      [v](float x2) {
        // Reads the position afresh and changes x alone, so an x and a y tween can run on one view
        // together.
        auto p = v->localPosition();
        p.x = x2;
        v->setLocalPosition(p);
      },
      x);
}
Tween moveLocalY(View* v, float y, float d) {
  return property<float>(
      v, v, d, [v] { return v->localPosition().y; },
      [v](float y2) {
        auto p = v->localPosition();
        p.y = y2;
        v->setLocalPosition(p);
      },
      y);
}
Tween moveWorld(View* v, Vec3 to, float d) {
  return property<Vec3>(
      v, v, d, [v] { return v->worldPosition(); }, [v](Vec3 p) { v->setWorldPosition(p); }, to);
}
Tween scale(View* v, float to, float d) { return scale(v, Vec2{to, to}, d); }
Tween scale(View* v, Vec2 to, float d) {
  return property<Vec2>(
      v, v, d, [v] { return v->scale(); }, [v](Vec2 s) { v->setScale(s); }, to);
}
Tween rotate(View* v, float degrees, float d) {
  return property<float>(
      v, v, d, [v] { return v->rotation(); }, [v](float r) { v->setRotation(r); }, degrees);
}
Tween size(View* v, Vec2 to, float d) {
  return property<Vec2>(
      v, v, d, [v] { return v->size(); }, [v](Vec2 s) { v->setSize(s); }, to);
}
Tween fade(View* v, float opacity, float d) {
  return property<float>(
      v, v, d, [v] { return v->opacity(); }, [v](float o) { v->setOpacity(o); }, opacity);
}
// The widget is the target and its view the owner, so either forgetTarget(i) or forgetOwner() on
// the view ends the tween.
Tween color(Image* i, Color to, float d) {
  return property<Color>(
      i, i->view(), d, [i] { return i->color; }, [i](Color c) { i->color = c; }, to);
}
Tween fade(Image* i, float alpha, float d) {
  return property<float>(
      i, i->view(), d, [i] { return i->color.a; }, [i](float a) { i->color.a = a; }, alpha);
}
Tween fillAmount(Image* i, float to, float d) {
  return property<float>(
      i, i->view(), d, [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, to);
}
Tween color(Text* t, Color to, float d) {
  return property<Color>(
      t, t->view(), d, [t] { return t->color; }, [t](Color c) { t->color = c; }, to);
}
Tween fade(Text* t, float alpha, float d) {
  return property<float>(
      t, t->view(), d, [t] { return t->color.a; }, [t](float a) { t->color.a = a; }, alpha);
}
Tween to(std::function<float()> getter, std::function<void(float)> setter, float to, float d) {
  // With nothing to read or write it is still a timer: it lasts d seconds and runs its callbacks.
  if (!getter || !setter) return Tween(create(nullptr, nullptr, d));
  return property<float>(nullptr, nullptr, d, std::move(getter), std::move(setter), to);
}
// No target or owner is set, so a caller whose function uses a view has to tie them with
// setTarget(). There is no startup either, so relative() changes nothing.
Tween value(float from, float to, float d, std::function<void(float)> onValue) {
  Ptr t = create(nullptr, nullptr, d);
  if (onValue) t->apply = [from, to, onValue](float e) { onValue(lerp(from, to, e)); };
  return Tween(t);
}
Tween delayedCall(float seconds, std::function<void()> fn) {
  // The whole wait is the delay, and fn takes the onComplete slot: chaining another onComplete()
  // replaces it.
  Ptr t = create(nullptr, nullptr, 0);
  t->delay = std::max(0.0f, seconds);
  t->onComplete = std::move(fn);
  return Tween(t);
}
Sequence sequence() {
  // An empty sequence has length 0 and finishes at its first step, so fill it before the next
  // update().
  Ptr t = create(nullptr, nullptr, 0);
  t->isSequence = true;
  return Sequence(t);
}

// --- Management -----------------------------------------------------------------------------

int kill(const void* target, bool complete) {
  // Tweens without a target hold null here, and a null argument would match all of them.
  if (!target) return 0;
  std::vector<Ptr> keep;  // records stay alive while completion callbacks run
  forEachTween([&](const Ptr& p) {
    if (p->target == target && !p->dead()) keep.push_back(p);
  });
  for (auto& p : keep) killOne(*p, complete);
  return static_cast<int>(keep.size());
}

int killById(std::string_view id, bool complete) {
  std::vector<Ptr> hits;
  Manager& m = manager();
  for (auto* list : {&m.active, &m.pending})
    for (auto& p : *list)
      if (p->id == id && !p->dead()) hits.push_back(p);
  for (auto& p : hits) killOne(*p, complete);
  return static_cast<int>(hits.size());
}

int killAll(bool complete) {
  Manager& m = manager();
  std::vector<Ptr> hits;
  // Items of a sequence are left out, as dropping their parent drops them too.
  for (auto* list : {&m.active, &m.pending})
    for (auto& p : *list)
      if (!p->dead() && !p->inSequence) hits.push_back(p);
  for (auto& p : hits) killOne(*p, complete);
  return static_cast<int>(hits.size());
}

bool isTweening(const void* target) {
  if (!target) return false;
  Manager& m = manager();
  for (auto* list : {&m.active, &m.pending})
    for (auto& p : *list)
      if (p->target == target && !p->dead() && !p->inSequence) return true;
  return false;
}

size_t activeCount() {
  Manager& m = manager();
  size_t n = 0;
  for (auto* list : {&m.active, &m.pending})
    for (auto& p : *list)
      if (!p->dead() && !p->inSequence) ++n;
  return n;
}

void update(float deltaTime, float unscaledDeltaTime) {
  Manager& m = manager();
  // While set, create() fills pending and takeIntoSequence() erases nothing, so the entries of
  // active keep their places.
  m.updating = true;
  // size() is read afresh each turn because a callback may call clear().
  for (size_t i = 0; i < m.active.size(); ++i) {
    Ptr d = m.active[i];  // a callback may drop the list's reference
    advance(*d, d->unscaled ? unscaledDeltaTime : deltaTime);
  }
  m.updating = false;
  std::erase_if(m.active, [](const Ptr& p) { return p->dead() || p->inSequence; });
  // These get their first step in the next update(); ones already killed or taken into a sequence
  // are left behind.
  for (auto& p : m.pending)
    if (!p->dead() && !p->inSequence) m.active.push_back(p);
  m.pending.clear();
}

void clear() {
  Manager& m = manager();
  // Dropped before the lists are emptied, so handles kept elsewhere report inactive.
  for (auto* list : {&m.active, &m.pending})
    for (auto& p : *list) p->drop();
  m.active.clear();
  m.pending.clear();
}

void forgetOwner(const View* view) {
  if (!view) return;
  // Uses drop() rather than killOne(): no completion callback may run against a view that is going
  // away. Other items of a sequence play on.
  forEachTween([&](const Ptr& p) {
    if (p->owner == view || p->target == view) p->drop();
  });
}

void forgetTarget(const void* target) {
  if (!target) return;
  forEachTween([&](const Ptr& p) {
    if (p->target == target) p->drop();
  });
}

}  // namespace tween
}  // namespace engine
