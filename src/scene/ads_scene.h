#pragma once
// Builds the game's ads: the GameAds manager on the network the settings name, the full-screen
// ad view and the banner strip over the UI canvas, and the loading view that covers the wait
// before a full-screen ad. The manager starts on its first frame: it reads its stored record,
// starts the ad layer and asks for the banner.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class View;
}
class AdBanner;
class AdView;
class GameAds;
class SoundController;
class UIController;

namespace scene {

struct AdsSceneOptions {
  std::string networkAddress;      // empty: the house cards
  std::filesystem::path cacheDir;  // where downloaded ads are kept; empty: a folder in temp
  bool enabled = true;             // the player's switch
  bool lockstep = false;  // runs on a fixed clock (headless, pictures, tests): the same each time
  // Keeps the player's switch for the next run (the settings popup calls it).
  std::function<void(bool)> saveSwitch;
};

struct AdsScene {
  GameAds* ads = nullptr;
  AdView* view = nullptr;
  AdBanner* banner = nullptr;
};

AdsScene BuildAds(engine::View& parent, engine::View& canvas, float canvasHeight, UIController* ui,
                  SoundController* sound, AdsSceneOptions options);

}  // namespace scene
