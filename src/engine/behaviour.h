#pragma once
// A game component with the frame lifecycle: start (once, before its first update), update
// (every frame while active and enabled), application pause/quit, keyboard, plus the
// routines and delayed calls it owns.
//
// Routines stop when the behaviour's view leaves the active hierarchy (hidden or destroyed);
// switching only the behaviour off (setEnabled(false)) stops its updates but not its
// routines. Starting a routine on a hidden view does nothing (logged). Delayed calls survive
// hiding and die with the behaviour.
#include <functional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/input.h"
#include "engine/invoke.h"
#include "engine/routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override;

  virtual void start() {}
  // Behaviours that do not override it leave the per-frame list after their first frame.
  virtual void update();
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}
  virtual void onKeyDown(Key) {}
  virtual void onKeyUp(Key) {}
  virtual void onText(std::string_view /*text*/) {}

  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle handle) { routines_.stop(handle); }
  void stopAllRoutines() { routines_.stopAll(); }
  bool isRoutineRunning(RoutineHandle handle) const { return routines_.isRunning(handle); }
  size_t routineCount() const { return routines_.size(); }

  void invoke(std::string name, float seconds, std::function<void()> fn);
  void invokeRepeating(std::string name, float delay, float rate, std::function<void()> fn);
  void cancelInvoke(std::string_view name) { invokes_.cancel(name); }
  void cancelInvoke() { invokes_.cancelAll(); }
  bool isInvoking(std::string_view name) const { return invokes_.isPending(name); }
  bool isInvoking() const { return invokes_.any(); }

  bool hasStarted() const { return started_; }

 private:
  friend struct SceneAccess;
  bool started_ = false;
  bool updates_ = true;  // cleared by the base update(): nothing to do every frame
  InvokeList invokes_;
  RoutineSet routines_;  // last member: its frames go first
};

}  // namespace engine
