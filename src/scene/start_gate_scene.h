#pragma once
// Builds the first scene's start gate under `parent`: the StartGate component and, hidden, the
// restricted message over the whole canvas (a click on it dismisses it).
namespace engine {
class View;
}
class StartGate;

namespace scene {

StartGate* BuildStartGate(engine::View& parent, float canvasHeight);

}  // namespace scene
