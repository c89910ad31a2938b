#pragma once
// Builds the popups of the screen controller: the shared dimming layer, the settings popup
// (music and sound switches, close button) and the privacy policy notice with the full-screen
// blocker behind it; and wires them into the controller.
namespace engine {
class View;
}
class UIController;

namespace scene {

// Order of the layers: the dimming layer and the settings popup above the screens and the
// top bar; the blocker and the policy notice above everything but the loading overlay.
void BuildSettingsPopup(engine::View& parent, float canvasHeight, UIController* ui);
void BuildPolicyPopup(engine::View& parent, float canvasHeight, UIController* ui);

}  // namespace scene
