// Routine scheduling: a trampoline over each routine's innermost waiting frame.
#include "engine/routine.h"

#include <algorithm>
#include <limits>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/time.h"

namespace engine {

namespace {
// Set by tick() around the end-of-frame walk so that WaitAwaiter, which is not told the phase, can
// tell a wait made during that walk from one made earlier in the frame.
bool g_inEndOfFrame = false;
constexpr int kMaxResumesPerTick = 100000;  // a routine that never really waits
}  // namespace

using detail::WaitKind;

// Returning from here sends the coroutine on to its final suspend, so run() sees it as done. A
// nested routine that throws therefore resumes its parent just as one that finished normally does.
void Routine::promise_type::unhandled_exception() {
  log::error("a routine threw an exception; it stops there");
  wait = WaitKind::Done;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// Only links the two frames. Control then goes back to run(), which finds the child as the slot's
// new leaf, ready through Start, and resumes it in the same tick. The parent stays at Child, which
// ready() refuses, until run() climbs back to it.
void Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& pp = parent.promise();
  auto& cp = child.promise();
  cp.parent = parent;
  cp.slot = pp.slot;
  cp.wait = WaitKind::Start;
  pp.wait = WaitKind::Child;
  if (pp.slot) pp.slot->leaf = child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = kind;
  // ready() asks for a later frame than this one for the timed, next-frame and condition waits.
  // Without it, wait(0) would be over at once and the loop in run() would go straight on.
  p.frame = engine::current().time.frameCount();
  if (kind == WaitKind::GameTime) p.until = engine::current().time.timeAsDouble() + seconds;
  if (kind == WaitKind::RealTime) p.until = engine::current().time.realtimeAsDouble() + seconds;
  // A wait made in the end-of-frame walk of frame 7 gets frame 8, since 7 would already pass the
  // now >= p.frame test. Made earlier in frame 7 it keeps 7 and ends when that frame does.
  if (kind == WaitKind::EndOfFrame && g_inEndOfFrame)
    p.frame = engine::current().time.frameCount() + 1;
}

void UntilAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = timeout ? WaitKind::UntilOrTime : WaitKind::Until;
  p.frame = engine::current().time.frameCount();
  p.predicate = std::move(predicate);
  if (timeout) p.until = engine::current().time.timeAsDouble() + *timeout;
}

namespace {

// Start is the one kind that is ready in both phases, so a child awaited at the end of a frame
// begins right there. The epsilon lets a clock that rounding left just short of the deadline count
// as having reached it.
bool ready(Routine::promise_type& p, RoutineSet::Phase phase) {
  const bool frame = phase == RoutineSet::Phase::Frame;
  const uint64_t now = engine::current().time.frameCount();
  switch (p.wait) {
    case WaitKind::Start:
      return true;
    case WaitKind::GameTime:
      return frame && now > p.frame &&
             engine::current().time.timeAsDouble() + Time::kEpsilon >= p.until;
    case WaitKind::RealTime:
      return frame && now > p.frame &&
             engine::current().time.realtimeAsDouble() + Time::kEpsilon >= p.until;
    case WaitKind::NextFrame:
      return frame && now > p.frame;
    case WaitKind::EndOfFrame:
      return !frame && now >= p.frame;
    case WaitKind::Until:
      return frame && now > p.frame && (!p.predicate || p.predicate());
    case WaitKind::UntilOrTime:
      // The deadline is tested before the predicate, so the predicate is no longer called once
      // time is up.
      return frame && now > p.frame &&
             (engine::current().time.timeAsDouble() + Time::kEpsilon >= p.until || !p.predicate ||
              p.predicate());
    case WaitKind::Child:
    case WaitKind::Done:
      return false;
  }
  return false;
}

}  // namespace

RoutineSet::~RoutineSet() { slots_.clear(); }

RoutineHandle RoutineSet::start(Routine routine) {
  if (!routine.valid() || routine.done()) return {};
  auto slot = std::make_unique<detail::RoutineSlot>();
  slot->id = nextId_++;
  slot->root = std::move(routine);
  slot->leaf = slot->root.h_;
  // The promise keeps a raw pointer to the slot. It stays valid when slots_ grows, because the
  // vector moves the unique_ptrs and not the slots.
  slot->root.h_.promise().slot = slot.get();
  detail::RoutineSlot& s = *slot;
  slots_.push_back(std::move(slot));
  RoutineHandle handle{s.id};
  // Holds off sweep() while the first stretch runs, so a routine that stops itself here does not
  // lose its frame under its own feet.
  ++ticking_;
  run(s, Phase::Frame);
  --ticking_;
  sweep();
  return handle;
}

void RoutineSet::run(detail::RoutineSlot& slot, Phase phase) {
  slot.running = true;
  // The leaf is read afresh on each turn, since a resume may have moved it down to a child, and
  // cancelled is tested again so that a stop() from inside takes effect at the next suspension.
  for (int resumes = 0; !slot.cancelled;) {
    Routine::Handle h = slot.leaf;
    auto& p = h.promise();
    if (h.done()) {
      if (!p.parent) break;  // the routine itself has finished
      // Trampoline: the parent resumes from here, not from inside the child's frame.
      slot.leaf = p.parent;
      p.parent.promise().wait = WaitKind::Start;
      continue;
    }
    if (!ready(p, phase)) break;
    // Awaiting a child that never waits costs two resumes, one for the child and one for the
    // parent, so a loop doing only that gets through about 50000 rounds before it is put off.
    if (++resumes > kMaxResumesPerTick) {
      log::warning("a routine resumed too often in one frame; it goes on next frame");
      break;
    }
    p.predicate = nullptr;
    h.resume();
  }
  slot.running = false;
}

void RoutineSet::tick(Phase phase) {
  if (slots_.empty()) return;
  g_inEndOfFrame = phase == Phase::EndOfFrame;
  ++ticking_;
  const size_t count = slots_.size();  // routines started meanwhile ran already
  // Walks by index because a resumed routine may start others and reallocate slots_. Nothing is
  // taken out meanwhile, as ticking_ blocks sweep().
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineSlot& s = *slots_[i];
    if (!s.cancelled && !s.root.done()) run(s, phase);
  }
  --ticking_;
  g_inEndOfFrame = false;
  sweep();
}

double RoutineSet::secondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& s : slots_) {
    if (s->cancelled || s->root.done() || s->leaf.done()) return 0;  // swept or resumed next
    const auto& p = s->leaf.promise();
    // Changed in this frame after its check: it goes on in the next one.
    if (p.wait == WaitKind::UntilOrTime && (!p.predicate || p.predicate())) return 0;
    // Deadlines in game time are converted, as the result is in real seconds. With routines due in
    // 2 and 0.5 seconds the answer is 0.5, and a real-time deadline already past gives 0.
    if (p.wait == WaitKind::GameTime || p.wait == WaitKind::UntilOrTime)
      soonest = std::min(soonest, engine::current().time.realSecondsUntil(p.until));
    else if (p.wait == WaitKind::RealTime)
      soonest =
          std::min(soonest, std::max(0.0, p.until - engine::current().time.realtimeAsDouble()));
    else
      return 0;
  }
  return soonest;
}

// An unknown id matches no slot and changes nothing. During a walk the slot is only marked, and
// the sweep after the outermost walk destroys it.
void RoutineSet::stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& s : slots_)
    if (s->id == handle.id) s->cancelled = true;
  sweep();
}

void RoutineSet::stopAll() {
  for (auto& s : slots_) s->cancelled = true;
  sweep();
}

bool RoutineSet::isRunning(RoutineHandle handle) const {
  return std::any_of(slots_.begin(), slots_.end(), [&](const auto& s) {
    return s->id == handle.id && !s->cancelled && !s->root.done();
  });
}

// Leaves out stopped and finished routines that still await the sweep, so this can be 0 while
// empty() is false.
size_t RoutineSet::size() const {
  return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) {
    return !s->cancelled && !s->root.done();
  }));
}

void RoutineSet::sweep() {
  // Frames of a routine that is running (or any routine while the set is being walked) are
  // destroyed later; destroying them now would pull the stack out from under it.
  if (ticking_ > 0) return;
  std::vector<std::unique_ptr<detail::RoutineSlot>> dead;
  for (auto& s : slots_)
    if ((s->cancelled || s->root.done()) && !s->running) dead.push_back(std::move(s));
  std::erase(slots_, nullptr);
  dead.clear();  // destructors of routine locals may touch this set again; it is consistent now
}

}  // namespace engine
