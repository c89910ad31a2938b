#include "game/game_context.h"

#include "framework/game/game_data.h"
#include "framework/game/game_tracking.h"
#include "framework/save/save_game_manager.h"
#include "game/sound_effect.h"

namespace {

GameContext* currentContext = nullptr;

}  // namespace

GameContext::GameContext()
    : tracking_(std::make_unique<GameTracking>()), previous_(currentContext) {
  currentContext = this;
}

GameContext::~GameContext() {
  if (currentContext == this) currentContext = previous_;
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
