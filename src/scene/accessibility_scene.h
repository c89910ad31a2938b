#pragma once
// The comfort look on the UI canvas: which controls grow with the player's text size, each kept
// inside the screen or popup it belongs to.
namespace engine {
class View;
}
class AccessibilityLook;
class UIController;
class UIGameScreen;

namespace scene {

AccessibilityLook* BuildAccessibilityLook(engine::View& canvas, UIController* ui,
                                          UIGameScreen* game);

}  // namespace scene
