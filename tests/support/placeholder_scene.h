#pragma once
// A small scene for the renderer tests: a soft gradient sky, the title and a round button that
// pulses and throws a burst of confetti when pressed.
namespace engine {
class App;
class View;
}  // namespace engine

namespace test {

// Builds under the app's root; returns the button's view (tests press it).
engine::View* buildPlaceholderScene(engine::App& app);

}  // namespace test
