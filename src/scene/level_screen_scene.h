#pragma once
// Builds the level list screen: a full-screen panel and background, the scrolling list of
// group rows (made from templates when the screen is first shown), and the highlight frames.
// The list's back button belongs to the top bar: set `screen->btnBack` after building.
namespace engine {
class View;
}
class UILevelScreen;

namespace scene {

struct LevelScreenScene {
  engine::View* root = nullptr;  // the screen controller's levelScreen; built inactive
  UILevelScreen* screen = nullptr;
};

// Builds under `parent`, sized for a canvas of the given height (1080 wide). The list stays
// clear of a top bar of `topBarHeight` units.
LevelScreenScene BuildLevelScreen(engine::View& parent, float canvasHeight,
                                  float topBarHeight = 190);

}  // namespace scene
