/*
 * Keeps a behaviour's routines and delayed calls in the two containers it owns, and after each
 * addition reports the behaviour to the scene registry through noteWork. Starting a routine needs
 * a view that is active in the hierarchy, while delayed calls are accepted without one.
 */
#include "engine/behaviour.h"

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/scene_access.h"
#include "engine/scene_registry.h"
#include "engine/view.h"

namespace engine {

Behaviour::~Behaviour() {
  // The view's teardown has stopped everything already; this covers behaviours that never
  // had a view.
  routines_.stopAll();
  invokes_.cancelAll();
}

void Behaviour::update() { updates_ = false; }

RoutineHandle Behaviour::startRoutine(Routine routine) {
  if (!view() || !view()->activeInHierarchy() || view()->isPendingDestroy()) {
    log::warning("a routine cannot start on a hidden or destroyed view" +
                 (view() ? ": " + view()->name() : std::string()));
    return {};
  }
  RoutineHandle handle = routines_.start(std::move(routine));
  engine::current().scenes.noteWork(*this);
  return handle;
}

void Behaviour::invoke(std::string name, float seconds, std::function<void()> fn) {
  invokes_.add(std::move(name), seconds, -1, std::move(fn));
  engine::current().scenes.noteWork(*this);
}

void Behaviour::invokeRepeating(std::string name, float delay, float rate,
                                std::function<void()> fn) {
  // A negative rate becomes 0, so it cannot be mistaken for the -1 that invoke passes for its own
  // calls.
  invokes_.add(std::move(name), delay, rate < 0 ? 0 : rate, std::move(fn));
  engine::current().scenes.noteWork(*this);
}

}  // namespace engine
