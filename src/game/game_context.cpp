#include "game/game_context.h"

#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"
#include "framework/save/save_game_manager.h"
#include "game/game_data.h"
#include "game/game_services.h"
#include "game/sound_effect.h"

namespace {

GameContext* currentContext = nullptr;

}  // namespace

GameContext::GameContext()
    : services_(std::make_unique<GameServices>()), previous_(currentContext) {
  currentContext = this;
}

GameContext::~GameContext() {
  if (currentContext == this) currentContext = previous_;
}

GameTracking& GameContext::tracking() { return services_->tracking; }

GameRemoteConfig& GameContext::remoteConfig() { return services_->remoteConfig; }

void GameContext::StartServices(GameServicesSetup setup) {
  // The old ones go first: two event logs must never share the folder's files.
  servicesConsent_.reset();
  services_.reset();
  const bool consented = consent_.given();
  setup.tracking.held = !consented;
  services_ = std::make_unique<GameServices>(std::move(setup));
  services_->Start(consented);
  if (!consented) servicesConsent_ = consent_.whenGiven([this] { services_->ConsentGiven(); });
  // The local start-up check answers through the main-thread queue. Run it now, before the
  // scene's first frame (as the start gate's scene would have), so the event log is up when a
  // new player's first level opens at once and its start is not dropped.
  engine::current().dispatcher.runPending();
}

framework::SaveGameManager& GameContext::openSaveStore(const std::filesystem::path& dataDir) {
  saveStore_ =
      std::make_unique<framework::SaveGameManager>(framework::SaveGameManager::forDevice(dataDir));
  gameData_ = std::make_unique<GameData>();
  gameData_->RegisterSaveData(*saveStore_);
  return *saveStore_;
}

GameContext& GameContext::current() {
  if (currentContext) return *currentContext;
  static GameContext process;
  return process;
}

void PlaySound(SoundEffect effect) {
  if (SoundPlayer* player = GameContext::current().soundPlayer)
    player->PlaySoundEffect(effect, 1.0f);
}
