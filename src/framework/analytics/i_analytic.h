#pragma once
// One analytics sink as the router sees it.
#include <string>
#include <vector>

#include "framework/analytics/event_params.h"

class IAnalytic {
 public:
  virtual ~IAnalytic() = default;

  bool InitSuccess() const { return initSuccess_; }
  void SetInitSuccess(bool success) { initSuccess_ = success; }

  virtual void Init(const std::vector<std::string>& args) = 0;
  virtual void TrackEvent(const std::string& name) = 0;
  virtual void TrackEvent(const std::string& name, const EventParams& parameters) = 0;
  virtual void ApplicationOnPause(bool paused) = 0;
  // A sink made held keeps its events in memory; from this call on they are written and sent.
  virtual void Release() {}

 private:
  bool initSuccess_ = false;
};
