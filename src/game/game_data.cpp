/*
 * Holds the placeholder record of the save store: loading only checks the shape of the text, and
 * saving goes through the store remembered at registration.
 */
#include "game/game_data.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "framework/save/save_game_manager.h"
#include "game/game_context.h"

std::string GameData::GetData() const { return "{}"; }

void GameData::SetData(const std::string& text) {
  record = GameDataSave{};
  if (text.empty()) return;
  // With exceptions off, malformed text also ends in the warning below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) engine::log::warning("save: the GameDataSave record is not an object");
}

void GameData::RegisterSaveData(framework::SaveGameManager& store) {
  store_ = &store;
  store.RegisterMandatoryData(kSaveName, this);
}

void GameData::Save() {
  DataChanged = true;
  // Before registration only the flag is set.
  if (store_) store_->Save(true, true, true);
}
