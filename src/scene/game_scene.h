#pragma once
// Builds the game scene: the sound controller, the screen controller, and the game screen
// around the board (the level's background, the top bar with the back button and the coin
// counter, the board itself, the side buttons, the praise banner and the two notices), and,
// when asked, the autoplay bot. The level catalogue and the word list must be loaded first
// (LevelMapManager::Ins, GameDictionary::Ins).
#include <memory>
#include <optional>

#include "scene/autoplay.h"

namespace engine {
class AudioBackend;
class View;
}  // namespace engine
class MapManager;
class SoundController;
class UIController;
class UIGameScreen;

namespace scene {

struct GameSceneOptions {
  // Null: the silent backend on the game clock (headless runs, screenshots, tests).
  std::unique_ptr<engine::AudioBackend> audio;
  // Opens the pointer level once the scene has started (the flow until the menus exist).
  bool openLevelAtStart = true;
  std::optional<Autoplay::Options> autoplay;
};

struct GameScene {
  MapManager* board = nullptr;
  UIController* ui = nullptr;
  UIGameScreen* game = nullptr;
  SoundController* sound = nullptr;
  Autoplay* autoplay = nullptr;
};

// Builds under `parent`, sized for a canvas of the given height (1080 wide).
GameScene BuildGameScene(engine::View& parent, float canvasHeight, GameSceneOptions options);

}  // namespace scene
