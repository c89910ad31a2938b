#pragma once
// Builds the game scene: the sound controller, and the screen controller's canvas with the
// screens (main, level list, game, level complete) under one holder so that "to the back"
// means first among them, the controller's top bar, the loading screen, the popups, the
// flying coins, the member change template, the ads and, when asked, the autoplay bot. The level
// catalogue and the word list must be loaded first (LevelMapManager::Ins,
// GameContext::current().dictionary).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bot/autoplay.h"
#include "scene/ads_scene.h"

namespace engine {
class AudioBackend;
class View;
}  // namespace engine
namespace daily {
class Clock;
class TimeManager;
}  // namespace daily
class MapManager;
class SoundController;
class TutorialController;
class UIController;
class UICompleteScreen;
class UIGameScreen;
class UILevelScreen;
class UIMainScreen;

namespace scene {

struct GameSceneOptions {
  // Null: the silent backend on the game clock (headless runs, screenshots, tests).
  std::unique_ptr<engine::AudioBackend> audio;
  // The developer setting: releasing N opens the no-video notice.
  bool developerMode = false;
  std::optional<Autoplay::Options> autoplay;
  // The day clock: where the device's time comes from (null: the device's own clock) and the
  // address whose Date header gives the day (empty: the device clock only).
  std::shared_ptr<const daily::Clock> clock;
  std::string timeSourceUrl;
  // The daily gift comes once the first tutorial is done. Off unless asked for, so that tests
  // of other screens start without it in the way.
  bool dailyGift = false;
  // The store and "more games" pages (empty: the game's defaults) and the privacy policy page
  // (empty: the notice's own).
  std::string storePageUrl, moreGamesUrl, privacyPolicyUrl;
  // Where the word definitions are read from; empty: the installed dictionary.
  std::filesystem::path wordnetDir;
  // The ads (the house cards unless a network is named); none when unset.
  std::optional<AdsSceneOptions> ads = AdsSceneOptions{};
};

struct GameScene {
  MapManager* board = nullptr;
  UIController* ui = nullptr;
  UIGameScreen* game = nullptr;
  UIMainScreen* main = nullptr;
  UILevelScreen* levels = nullptr;
  UICompleteScreen* complete = nullptr;
  SoundController* sound = nullptr;
  TutorialController* tutorial = nullptr;
  Autoplay* autoplay = nullptr;
  daily::TimeManager* timeManager = nullptr;
  AdsScene ads;
};

// Builds under `parent`, sized for a canvas of the given height (1080 wide).
GameScene BuildGameScene(engine::View& parent, float canvasHeight, GameSceneOptions options);

}  // namespace scene
