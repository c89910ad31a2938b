#pragma once
// Builds the views of the boosters and collectibles around a board that BuildBoardScene made:
// on the cell template the bull's-eye tap handler, the coin's look and the butterfly; the
// effect templates the cells copy (hint sparkle, hint flash, bull's-eye sight); the rocket
// launcher and projectile templates; the bull's-eye mode's dimming panel, close button and
// instruction banner; and the daily progress bar panel with its stars and landing point.
//
// Call it once after the board and the game screen exist, with the screen the board lives
// on; the controller's fields (blackPanel, btnCloseHintChoose, tipBulleyes, ProgressDaily
// while unset) are wired when one is given.
namespace engine {
class View;
}
class MapManager;
class UIController;

namespace scene {

struct BoardEffectsScene {
  engine::View* blackPanel = nullptr;
  engine::View* btnCloseHintChoose = nullptr;
  engine::View* tipBulleyes = nullptr;
  engine::View* progressPanel = nullptr;  // the daily bar (hidden until the daily puzzle)
};

// `screen` is the game screen view (the board's parent); canvasHeight its height.
BoardEffectsScene BuildBoardEffects(engine::View& screen, MapManager* board, UIController* ui,
                                    float canvasHeight);

}  // namespace scene
