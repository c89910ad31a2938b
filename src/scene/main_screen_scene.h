#pragma once
// Builds the main screen (the current member's landscape, the title card, the brilliance
// counter with its sparkles, the Play button with the level number and, from level 12 on, the
// daily puzzle button with the month's picture) and wires it into the screen controller:
// mainScreen, main, btnPlay and btnDailyPuz, with their click handlers.
namespace engine {
class View;
}
class UIController;
class UIMainScreen;

namespace scene {

struct MainScreenScene {
  engine::View* root = nullptr;  // built inactive; the controller shows it after loading
  UIMainScreen* screen = nullptr;
};

MainScreenScene BuildMainScreen(engine::View& parent, float canvasHeight, UIController* ui);

}  // namespace scene
