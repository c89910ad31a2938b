#pragma once
// Builds the tutorials: the overlay, one dialog panel per tutorial step (the welcome gift with
// its get and close buttons, the daily puzzle's text), the hand and the two guide lines of
// level 1 and the welcome coins' flying coins; wires the controller to the game screen's
// buttons, the main screen's daily button, the balance display and the board's layers. Built
// after the screens and the board, which it reads.
namespace engine {
class View;
}
class MapManager;
class TutorialController;
class UIController;
class UIGameScreen;

namespace scene {

TutorialController* BuildTutorials(engine::View& parent, float canvasHeight, UIController* ui,
                                   UIGameScreen* game, MapManager* board);

}  // namespace scene
