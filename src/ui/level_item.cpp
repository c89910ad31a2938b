/*
 * Sets up a level button for its place in the catalogue and starts that level when it is pressed.
 * LoadLevelItem stores the four indices, draws the number and the wheel of letters, then compares
 * the global index with the "MaxLevel" preference to lock the button or mark it as the newest.
 * LevelClick relies on those stored indices, so a button must be loaded before it can be pressed.
 * Buttons come from a pool, so each load also undoes what an earlier locked level left behind.
 */
#include "ui/level_item.h"

#include <string>

#include "board/map_manager.h"
#include "board/pool.h"
#include "content/level_map_manager.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/accessibility.h"
#include "game/game_context.h"
#include "ui/label_fit.h"
#include "ui/ui_controller.h"
#include "ui/ui_level_screen.h"

namespace {
// The wheel letters of a level, or nothing when the catalogue has no such record.
std::string wheelLetters(int group, int member, int level) {
  // Each index is checked before it is used, since the letters come from a different list
  // (lstLevelAll) than the one the rows count their levels from.
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue) return {};
  const auto& groups = catalogue->lstLevelAll.lstGroup;
  if (group < 0 || group >= static_cast<int>(groups.size())) return {};
  const auto& members = groups[static_cast<size_t>(group)].lstMember;
  if (member < 0 || member >= static_cast<int>(members.size())) return {};
  const auto& levels = members[static_cast<size_t>(member)].lstLevel;
  if (level < 0 || level >= static_cast<int>(levels.size())) return {};
  return levels[static_cast<size_t>(level)].b;
}

// A locked level's disc is drawn in a washed-out grey.
constexpr engine::Color kLockedDisc = engine::Color::hex(0xB9BFCC, 0.55f);
}  // namespace

void LevelItem::remapReferences(const engine::CloneMap& map) {
  map.remap(txtLevel);
  map.remap(pivot);
  map.remap(pos);
  map.remap(txtChar);
  map.remap(groupChar);
  map.remap(disc);
  map.remap(lockMark);
}

void LevelItem::LoadLevelItem(int idgroup, int idmember, int idlevel, int idshow) {
  IdGroup = idgroup;
  IdMember = idmember;
  IdLevel = idlevel;
  IdLevelShow = idshow;
  if (txtLevel) {
    txtLevel->setText(std::to_string(idshow + 1));
    // Kept from the first load only. A reused button would otherwise start from its last fitted
    // size and could shrink but never grow back.
    if (numberFontSize_ <= 0) numberFontSize_ = txtLevel->fontSize;
    // Four and five digits shrink to the tile's number box, clear of the mini wheel's letters.
    FitToWidth(txtLevel, numberFontSize_ * accessibility::UiScale());
  }
  if (groupChar) Pool::Recycle(groupChar);
  if (pivot) pivot->setRotation(0);
  const std::string letters = wheelLetters(idgroup, idmember, idlevel);
  const int n = static_cast<int>(letters.size());
  if (pivot && pos && groupChar && txtChar) {
    for (int i = 0; i < n; ++i) {
      // pos is read after each turn of the pivot, which spreads the letters evenly: four letters
      // sit at 0, 90, 180 and 270 degrees. With no letters the loop doesn't run, so n is never
      // zero in the division.
      pivot->setRotation(360.0f / static_cast<float>(n) * static_cast<float>(i));
      engine::View* letter = Pool::GetObjInPool(*txtChar, groupChar);
      letter->setWorldPosition(pos->worldPosition());
      if (auto* t = letter->getComponent<engine::Text>())
        t->setText(std::string(1, letters[static_cast<size_t>(i)]));
      letter->setActive(true);
    }
  }
  auto* button = view()->getComponent<engine::Button>();
  if (button) button->interactable = true;
  if (disc) disc->color = discColor;
  const int maxLevel = engine::current().prefs.getInt("MaxLevel", 1);
  if (lockMark) lockMark->setActive(idshow >= maxLevel && accessibility::HighContrast());
  // idshow counts from 0 and "MaxLevel" from 1: at 5, index 4 is the newest open level and gets
  // the ring, and index 5 is the first locked one.
  if (idshow >= maxLevel) {
    // Takes back the letters laid out above, so a locked level doesn't give them away.
    if (groupChar) Pool::Recycle(groupChar);
    if (button) button->interactable = false;
    if (disc) disc->color = kLockedDisc;
  } else if (idshow + 1 == maxLevel) {
    UILevelScreen* screen = GameContext::current().levelScreen;
    if (screen && screen->strokeLevel) {
      screen->strokeLevel->setActive(true);
      screen->strokeLevel->setParent(view(), false);
      screen->strokeLevel->setLocalPosition({0, 0, 0});
      screen->strokeLevel->setAsFirstSibling();  // a ring behind the disc
    }
  }
}

void LevelItem::LevelClick() {
  UIController* ui = UIController::Ins();
  if (!ui || !ui->isSelectLevel) return;
  auto& prefs = engine::current().prefs;
  // The whole pointer in one step: its parts must never disagree on disk.
  prefs.step([&] {
    prefs.setInt("Group", IdGroup);
    // Members and global numbers are stored counting from 1, groups and levels inside a member
    // from 0: member index 2 and global index 41 are saved as 3 and 42. LoadMap below takes the
    // same values.
    prefs.setInt("IdGroup", IdMember + 1);
    prefs.setInt("Level", IdLevel);
    prefs.setInt("LevelShow", IdLevelShow + 1);
  });
  if (MapManager::Ins())
    MapManager::Ins()->LoadMap(IdGroup, IdMember + 1, IdLevel, IdLevelShow + 1);
  if (GameContext::current().levelScreen) GameContext::current().levelScreen->Off();
  ui->BtnBackMoveOut();
  ui->StartGamePlay();
  // From here a further press returns at the test at the top, until the list is opened again.
  ui->isSelectLevel = false;
}
