#pragma once
// A stand-in scene until the game's screens are built: a soft gradient sky, the title and a round
// button that pulses and throws a burst of confetti when pressed. It shows the window, the
// headless run and the screenshot mode working end to end.
namespace engine {
class App;
class View;
}  // namespace engine

namespace scene {

// Builds under the app's root; returns the button's view (tests press it).
engine::View* buildPlaceholderScene(engine::App& app);

}  // namespace scene
