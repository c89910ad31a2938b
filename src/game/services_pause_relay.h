#pragma once
// Tells the game's services when the window is hidden or shown again: the sinks hear it, and a
// resume lets the remote configuration fetch again when its spacing allows.
#include "engine/behaviour.h"

class ServicesPauseRelay : public engine::Behaviour {
 public:
  void onApplicationPause(bool paused) override;
};
