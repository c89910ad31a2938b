#pragma once
// Builds the game screen: the level's background picture (the screen's own image, so every
// child draws over it), the top bar with the back button and the screen's coin counter, the
// board (through BuildBoardScene), the six side buttons with their price and stock badges,
// the bonus-word list popup, the praise banner, the word checker's two notices and the top
// layer the buttons move into while a level is in play. The level catalogue must be loaded
// first (LevelMapManager::Ins).
namespace engine {
class View;
}
class MapManager;
class UIController;
class UIGameScreen;

namespace scene {

// The top bar's centre sits this far below the canvas top; a controller whose own top bar
// holds the slide anchors (UIController::posOutLeft) keeps it at the same height, so the
// back button slides along the same line.
inline constexpr float kGameTopBarInset = 95;

struct GameScreenScene {
  engine::View* root = nullptr;  // the screen itself (UIController::gameScreen)
  UIGameScreen* game = nullptr;
  MapManager* board = nullptr;
  engine::View* topBar = nullptr;
  engine::View* btnBackGame = nullptr;
  engine::View* coinCounter = nullptr;  // this screen's balance display
  engine::View* notices = nullptr;      // holder of the two notices, just above the canvas
  engine::View* popupBonusWord = nullptr;
};

// Builds under `parent`, sized for a canvas of the given height (1080 wide). With a
// controller, its game-screen fields are wired: gameScreen, game, btnBackGame (and its click
// handler), BonusWordWarning, LetterWarning and txtLetterWarning, and the booster and shuffle
// buttons' handlers; posOutLeft, coinCounter, txtCoin and groupPopup only while still unset
// (the controller's own top bar and dimming layer win when it has them).
GameScreenScene BuildGameScreen(engine::View& parent, float canvasHeight, UIController* ui);

}  // namespace scene
