#pragma once
// Writes the save store's files at the end of every frame in which one of their records
// changed (and once more when the game quits), so a component only marks its record changed.
// Each write goes through the store's temporary file and keeps the previous file as its backup.
#include "engine/behaviour.h"

namespace framework {

class SaveGameManager;

class SaveStoreWriter : public engine::Behaviour {
 public:
  SaveGameManager* store = nullptr;  // not owned; it outlives the scene

  void update() override { writeChanged(); }
  void onApplicationQuit() override { writeChanged(); }
  void onDestroy() override { writeChanged(); }
  // It only follows the records; it never asks for frames of its own.
  bool isAnimating() const override { return false; }

 private:
  void writeChanged();
};

}  // namespace framework
