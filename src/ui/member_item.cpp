/*
 * Shows one member as a tile and, when it is chosen, makes it the single open member of the level
 * screen. LoadMember draws the tile as open and then overrides that if IsLocked says so.
 * MemberOnClick moves the shared highlight here, closes the row that was open before and has its
 * own row unfold the levels. The screen's groupOpen and memberOpen remember the current choice
 * between presses, so they are read before they are overwritten.
 */
#include "ui/member_item.h"

#include <string>

#include "content/level_map_manager.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/group_item.h"
#include "ui/ui_level_screen.h"

namespace {
const LevelMember* memberRecord(int group, int id) {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || group < 0 || group >= static_cast<int>(catalogue->lstGroupLv.size()))
    return nullptr;
  const auto& members = catalogue->lstGroupLv[static_cast<size_t>(group)].lstMember;
  if (id < 0 || id >= static_cast<int>(members.size())) return nullptr;
  return &members[static_cast<size_t>(id)];
}

// The member's thumbnail: its picture name without ".jpg", looked up in the picture set.
std::string thumbnailOf(const LevelMember& m) {
  // "rose.jpg" is looked up as "rose"; if the set maps that to "r1", the result is "thumb/r1". A
  // name that isn't in the set gives an empty string. The catalogue must exist here, which
  // LoadMember ensures by calling this only with a record found in it.
  std::string key = m.d;
  if (key.size() >= 4 && key.compare(key.size() - 4, 4, ".jpg") == 0) key.resize(key.size() - 4);
  const auto& data = LevelMapManager::Ins->BGThumbnailData.Data;
  auto it = data.find(key);
  return it == data.end() ? std::string() : "thumb/" + it->second;
}
}  // namespace

void MemberItem::remapReferences(const engine::CloneMap& map) {
  map.remap(txtMember);
  map.remap(imgMember);
  map.remap(imgLock);
  map.remap(stroke);
}

bool MemberItem::IsLocked(int group, int id) {
  const auto& prefs = engine::current().prefs;
  const int maxGroup = prefs.getInt("MaxGroup", 0);
  // Member numbers count from 1, tiles from 0.
  return group > maxGroup || (group == maxGroup && id >= prefs.getInt("MaxMember", 1));
}

void MemberItem::LoadMember(int group, int id) {
  idMember = id;
  grouplv = group;
  const LevelMember* record = memberRecord(group, id);
  if (txtMember) txtMember->setText(record ? record->a : std::string());
  engine::Button* button = imgMember ? imgMember->view()->getComponent<engine::Button>() : nullptr;
  if (imgMember) {
    // Everything the locked branch changes is first set back to its open look, because the same
    // tile is loaded again when progress unlocks it or the pool reuses it.
    imgMember->color = engine::Color::white();
    if (record) imgMember->picture = thumbnailOf(*record);
  }
  if (button) button->interactable = true;
  if (imgLock) imgLock->setActive(false);
  if (!IsLocked(group, id)) return;
  if (imgMember) imgMember->color = engine::Color::black().withAlpha(0.5f);
  if (button) button->interactable = false;
  if (txtMember) txtMember->setText("");
  if (imgLock) imgLock->setActive(true);
}

void MemberItem::MemberReload() {
  LoadMember(grouplv, idMember);
  const auto& prefs = engine::current().prefs;
  const UILevelScreen* screen = GameContext::current().levelScreen;
  // Before the screen's first load is done the tile is only redrawn; afterwards the newest member
  // acts as if pressed, which also closes another open row.
  if (screen && screen->isFirtLoadDone && grouplv == prefs.getInt("MaxGroup", 0) &&
      idMember + 1 == prefs.getInt("MaxMember", 1)) {
    MemberOnClick();
  }
}

void MemberItem::MemberOnClick() {
  UILevelScreen* screen = GameContext::current().levelScreen;
  // The tile must sit under a GroupItem; without one, or without a screen, the press changes
  // nothing.
  auto* row = view()->getComponentInParent<GroupItem>();
  if (!screen || !row) return;
  SetTextChoose();
  if (screen->stroke) {
    screen->stroke->setParent(view(), false);
    screen->stroke->setLocalPosition({0, 0, 0});
    screen->stroke->setAsFirstSibling();  // a card behind the tile
    screen->stroke->setActive(true);
  }
  if (screen->memberOpen) {
    // A row that stays open isn't closed, since LoadMemberClick recycles and refills its grid
    // anyway. Likewise, pressing the open tile again leaves its name bold.
    if (screen->groupOpen && screen->groupOpen != row) screen->groupOpen->CloseGroup();
    if (screen->memberOpen != this) screen->memberOpen->SetTextUnChoose();
  }
  screen->groupOpen = row;
  screen->memberOpen = this;
  row->LoadMemberClick(idMember);
}

void MemberItem::SetTextChoose() {
  if (txtMember) txtMember->bold = true;
}

void MemberItem::SetTextUnChoose() {
  if (txtMember) txtMember->bold = false;
}
