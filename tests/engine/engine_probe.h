/*
 * Several probes can append to one vector, told apart by their tag, so a test can compare the
 * order of calls across views with a single list. The vector belongs to the test and has to
 * outlive the probes that point to it.
 */
#pragma once
// A behaviour that writes its lifecycle calls into a shared log, for the engine tests.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/view.h"

namespace enginetest {

struct Probe : engine::Behaviour {
  explicit Probe(std::vector<std::string>* log = nullptr, std::string tag = "p")
      : log(log), tag(std::move(tag)) {}
  // A copy keeps the same log pointer and tag.
  Probe(const Probe&) = default;
  std::vector<std::string>* log;
  std::string tag;
  int updates = 0;
  void note(const std::string& what) {
    if (log) log->push_back(tag + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  // Counted instead of logged, so running frames adds no entries.
  void update() override { ++updates; }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
};

}  // namespace enginetest
