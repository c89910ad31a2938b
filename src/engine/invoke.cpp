/*
 * Keeps a list of named calls with due times on the game clock and runs the due ones in tick(). A
 * running call may add or cancel entries, so while ticking_ is above zero cancelled entries are
 * only marked, and the outermost tick() erases them at the end.
 */
#include "engine/invoke.h"

#include <algorithm>
#include <limits>

#include "engine/engine_context.h"
#include "engine/time.h"

namespace engine {

void InvokeList::add(std::string name, float delay, float repeatRate, std::function<void()> fn) {
  if (!fn) return;
  if (delay < 0) delay = 0;
  entries_.push_back(
      {std::move(name), engine::current().time.timeAsDouble() + delay, repeatRate, std::move(fn)});
}

void InvokeList::cancel(std::string_view name) {
  for (auto& e : entries_)
    if (e.name == name) e.cancelled = true;
  // Erasing during a tick would shift the entries that tick() is walking by index.
  if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

void InvokeList::cancelAll() {
  for (auto& e : entries_) e.cancelled = true;
  if (!ticking_) entries_.clear();
}

bool InvokeList::isPending(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return !e.cancelled && e.name == name; });
}

bool InvokeList::any() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
}

double InvokeList::secondsUntilDue() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const Entry& e : entries_)
    if (!e.cancelled) soonest = std::min(soonest, engine::current().time.realSecondsUntil(e.due));
  return soonest;
}

void InvokeList::tick() {
  if (entries_.empty()) return;
  // A counter rather than a flag, so a tick started from inside a call does not erase entries
  // under the outer one.
  ++ticking_;
  const double now = engine::current().time.timeAsDouble() + Time::kEpsilon;
  // Calls added by a call wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].cancelled || entries_[i].due > now) continue;
    std::function<void()> fn = entries_[i].fn;  // the entry may move while it runs
    // Rescheduled before the call runs, so the call can cancel its own repeat. Missed repeats are
    // not made up: with due 2.0, rate 0.5 and a frame at 5.0, it fires once and is next due just
    // after 5.0.
    if (entries_[i].rate < 0) {
      entries_[i].cancelled = true;
    } else {
      // A zero rate still waits a frame between calls.
      entries_[i].due = std::max(entries_[i].due + entries_[i].rate,
                                 engine::current().time.timeAsDouble() + 1e-9);
    }
    fn();
  }
  --ticking_;
  if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
