#pragma once
// Builds the screen controller's own views: the top bar (slide anchors, the settings and
// level-list buttons, the level list's and the daily area's back buttons, the coin counter),
// the start-up loading screen with its bar, the pooled flying coins and the keyboard focus
// frame; and wires them into the controller.
namespace engine {
class View;
}
class UIController;

namespace scene {

// The top bar's line: the same height as the game screen's own top bar.
engine::View* BuildTopBar(engine::View& parent, float canvasHeight, UIController* ui);
engine::View* BuildLoadingScreen(engine::View& parent, float canvasHeight, UIController* ui);
// effCoin (an inactive template) and groupEffCoin, drawn above the screens and the top bar.
void BuildCoinEffects(engine::View& parent, UIController* ui);
void BuildKeyFocusFrame(engine::View& parent, UIController* ui);

}  // namespace scene
