#pragma once
// The game's own record in the save store, under "GameDataSave". The player's progress lives
// in the preference store; this record holds the game data that belongs with the saves, which
// is none yet, so it is written as an empty JSON object. Reached through the game context.
#include <string>

#include "framework/save/save_data.h"

namespace framework {
class SaveGameManager;
}

struct GameDataSave {};

class GameData : public framework::ISaveData {
 public:
  static constexpr const char* kSaveName = "GameDataSave";

  std::string GetData() const override;
  // A stored record that is not a JSON object is logged and the record starts empty.
  void SetData(const std::string& text) override;

  // Registers this record with `store` as "GameDataSave".
  void RegisterSaveData(framework::SaveGameManager& store);
  // Marks the record changed and writes every changed file, with backups.
  void Save();

  GameDataSave record;

 private:
  framework::SaveGameManager* store_ = nullptr;
};
