#pragma once
// Puts the player's comfort settings on the scene: the renderer's style (plates under texts and
// wide outlines in high contrast) and the text size, which grows the controls registered here.
// Each control grows about its own centre by the text size, but never past the edge of its
// frame (the full-canvas screen or popup it sits in), so every screen stays inside the canvas
// at every size. Lives on the UI canvas with the screens; the registered views must live as
// long as it does.
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class View;
}

class AccessibilityLook : public engine::Behaviour {
 public:
  static constexpr float kEdgeMargin = 12;  // layout units kept clear at the frame's edges

  // Grows `control` with the text size, kept inside `frame`.
  void Enlarge(engine::View* control, engine::View* frame);
  // Reads the settings and applies them; called when the scene starts and on every change.
  void Apply();
  // The factor a control is grown by now (1 for one not registered).
  float AppliedScale(const engine::View* control) const;

  void awake() override { Apply(); }

  // The largest factor up to `wanted` at which the control, grown about its centre, still
  // fits its frame; never below 1 (a control that overhangs as built is left as it is).
  static float FitScale(const engine::View* control, const engine::View* frame, float wanted);

 private:
  struct Target {
    engine::View* control;
    engine::View* frame;
    float applied = 1;
  };
  std::vector<Target> targets_;
};
