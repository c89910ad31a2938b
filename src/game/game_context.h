#pragma once
// The one game context: everything the game keeps while it runs. The start-up creates one,
// and so does a test that wants a fresh game; GameContext::current() is the way to it (the
// board's and the screen controller's Ins() are views over it). A context becomes current when
// it is made and hands back to the one before when it goes; with none alive, a context for the
// whole process is made on first use.
//
// Components register themselves here when they wake and clear their slot when they go, so
// a slot is null while its component does not exist. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/consent.h"

namespace engine {
class View;
}  // namespace engine
namespace daily {
class TimeManager;
}  // namespace daily
namespace framework {
class SaveGameManager;
}  // namespace framework
class BoardHost;
class DailyPuzzleScreen;
class GameDictionary;
class GameAds;
class GameData;
class GameRemoteConfig;
class GameServices;
struct GameServicesSetup;
class GameTracking;
class MapManager;
class Pool;
class SoundController;
class SoundPlayer;
class TutorialController;
class UIController;
class UIGameScreen;
class UILevelScreen;
class UIMainScreen;

class GameContext {
 public:
  GameContext();
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  static GameContext& current();

  // The components of the scene, each set by the component itself.
  MapManager* board = nullptr;
  Pool* pool = nullptr;
  UIController* controller = nullptr;
  UIGameScreen* gameScreen = nullptr;
  UILevelScreen* levelScreen = nullptr;
  UIMainScreen* mainScreen = nullptr;
  SoundController* sound = nullptr;
  TutorialController* tutorial = nullptr;
  // The word list that decides bonus words, held by the scene's content.
  GameDictionary* dictionary = nullptr;
  GameAds* ads = nullptr;
  // The day clock; null while there is none, and then nothing daily runs.
  daily::TimeManager* timeManager = nullptr;
  // The daily calendar while one is open (it is made on demand and destroys itself).
  DailyPuzzleScreen* dailyPuzzleScreen = nullptr;

  // Who the board reports to, and who plays the effects (null: nobody listens).
  BoardHost* boardHost = nullptr;
  SoundPlayer* soundPlayer = nullptr;

  // The UI canvas every screen and popup lives under, and its system loading overlay.
  engine::View* canvas = nullptr;
  engine::View* systemLoadingPopup = nullptr;

  // The analytics, the counters and the remote configuration. Until StartServices they record
  // and fetch nothing (the counters count all the same).
  GameServices& services() { return *services_; }
  GameTracking& tracking();
  GameRemoteConfig& remoteConfig();
  // Replaces the services with ones for this run's settings and starts them, through the
  // local start-up check. Called before the scene is built: whatever pointed into the old
  // services goes with them.
  void StartServices(GameServicesSetup setup);

  // The privacy notice's answer: until it is given nothing goes out (see Consent).
  Consent& consent() { return consent_; }

  // The interstitial ad slot and what the last request asked for.
  std::function<bool(const std::function<void()>&)> interstitial;
  std::string adsLastReason;
  std::string adsLastPlacement;

  // Opens a link in the user's browser; tests replace it.
  std::function<void(const std::string&)> urlOpener;

  // The save store of this device in the data folder, with the game's own record registered
  // first ("GameDataSave"). Other records ("ads") register on it after that and before the
  // start-up loads it. Null until opened; opening again starts a new store.
  framework::SaveGameManager& openSaveStore(const std::filesystem::path& dataDir);
  framework::SaveGameManager* saveStore() { return saveStore_.get(); }
  GameData* gameData() { return gameData_.get(); }

  // Set by the ad layer while an ad covers the game (the promotion waits for it to go).
  bool adOnScreen = false;

 private:
  Consent consent_;
  std::unique_ptr<GameServices> services_;
  Consent::Handle servicesConsent_;
  std::unique_ptr<GameData> gameData_;
  std::unique_ptr<framework::SaveGameManager> saveStore_;
  GameContext* previous_ = nullptr;
};
