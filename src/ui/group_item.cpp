/*
 * Fills a row of the level list from the catalogue, and folds or unfolds the grid of level buttons
 * under it. LoadGroupItem takes tiles from the pool and keeps them in lstMember, whose order
 * matches the member indices. A pressed tile calls LoadMemberClick, which refills the grid and
 * starts a size tween on trnsLevel; CloseGroup empties the grid and tweens it back to zero height.
 * update() passes that changing height on to levelHolder, so the tweens never touch the holder
 * themselves.
 */
#include "ui/group_item.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/pool.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/level_item.h"
#include "ui/member_item.h"
#include "ui/ui_level_screen.h"

namespace {
// Gives null without a catalogue or for an id out of range, so callers can treat both as an empty
// group.
const GroupLevel* groupRecord(int id) {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || id < 0 || id >= static_cast<int>(catalogue->lstGroupLv.size())) return nullptr;
  return &catalogue->lstGroupLv[static_cast<size_t>(id)];
}
void zeroWorldZ(engine::View* v) {
  engine::Vec3 at = v->worldPosition();
  at.z = 0;
  v->setWorldPosition(at);
}
}  // namespace

void GroupItem::remapReferences(const engine::CloneMap& map) {
  map.remap(txtNameGroup);
  map.remap(txtLevelGroup);
  map.remap(member);
  map.remap(trnsMember);
  map.remap(level);
  map.remap(trnsLevel);
  map.remap(lstMember);
  map.remap(img);
  map.remap(medal);
  map.remap(header);
  map.remap(levelHolder);
  map.remap(face);
}

void GroupItem::update() {
  if (!levelHolder || !trnsLevel) return;
  // The grid hangs from the holder's top edge; the holder is as tall as the grid looks.
  const float h = trnsLevel->size().y * trnsLevel->scale().y;
  engine::Vec2 size = levelHolder->size();
  if (size.y != h) levelHolder->setSize(size.x, h);
  // The offset of half the height keeps the grid's top edge in place as it grows: 360 high at
  // scale 0.5 looks 180 high and sits at -90.
  trnsLevel->setLocalPosition(trnsLevel->localPosition().x, -h / 2);
}

void GroupItem::UpdateMedal() {
  // The group equal to "MaxGroup" is still being played and gets no medal: at 3, rows 0 to 2 show
  // one.
  if (medal) medal->setActive(groupMember < engine::current().prefs.getInt("MaxGroup", 0));
}

void GroupItem::LoadGroupItem(int id) {
  const GroupLevel* group = groupRecord(id);
  if (img && img->gradient && LevelMapManager::Ins && group) {
    const engine::Color theme = LevelMapManager::Ins->GetColor(group->c);
    auto& corners = *img->gradient;
    corners[0] = corners[2] = corners[3] = theme;  // the second corner keeps its own colour
  }
  // The list is emptied along with the pool's recycling, so it holds no tiles of the group shown
  // before. This happens even when the new id has no record, which leaves a nameless row without
  // tiles.
  lstMember.clear();
  if (trnsMember) Pool::Recycle(trnsMember);
  groupMember = id;
  UpdateMedal();
  if (txtNameGroup) txtNameGroup->setText(group ? group->a : std::string());
  if (!group || !member || !trnsMember) return;
  for (size_t k = 0; k < group->lstMember.size(); ++k) {
    engine::View* tileView = Pool::GetObjInPool(*member, trnsMember);
    auto* tile = tileView->getComponent<MemberItem>();
    if (!tile) continue;
    tile->LoadMember(id, static_cast<int>(k));
    zeroWorldZ(tileView);
    lstMember.push_back(tile);
  }
}

void GroupItem::ReLoadGroupItem() {
  UpdateMedal();
  // A copy: a tile that opens itself may not change this row's tiles, but stay safe.
  const std::vector<MemberItem*> tiles = lstMember;
  for (MemberItem* tile : tiles) tile->MemberReload();
}

void GroupItem::LoadMemberClick(int idMember) {
  UILevelScreen* screen = GameContext::current().levelScreen;
  // The ring may sit on one of the buttons about to be recycled; LoadLevelItem shows it again if
  // the newest open level is among the new ones.
  if (screen && screen->strokeLevel) screen->strokeLevel->setActive(false);
  if (!trnsLevel || !level) return;
  if (auto* grid = trnsLevel->getComponent<engine::GridLayout>()) grid->setEnabled(true);
  Pool::Recycle(trnsLevel);
  const GroupLevel* group = groupRecord(groupMember);
  if (!group || idMember < 0 || idMember >= static_cast<int>(group->lstMember.size()) ||
      idMember >= static_cast<int>(lstMember.size())) {
    return;
  }
  // A negative count is taken as zero, which makes no buttons and folds the grid to zero height.
  const int lc = std::max(0, group->lstMember[static_cast<size_t>(idMember)].lc);
  // Neither LoadGroupItem nor LoadMember sets lvMin, so the tile must already hold it here. With
  // lvMin 40 the buttons get the global indices 40, 41, 42 and show 41, 42, 43.
  const int first = lstMember[static_cast<size_t>(idMember)]->lvMin;
  for (int i = 0; i < lc; ++i) {
    engine::View* button = Pool::GetObjInPool(*level, trnsLevel);
    if (auto* item = button->getComponent<LevelItem>())
      item->LoadLevelItem(groupMember, idMember, i, first + i);
    zeroWorldZ(button);
  }
  // A part-filled row counts as whole: 7 levels in 3 columns give 3 rows, 360 high.
  const float rows = std::ceil(static_cast<float>(lc) / static_cast<float>(kLevelColumns));
  // Ends a fold or unfold still running, so two tweens don't pull the size towards different
  // heights.
  engine::tween::kill(trnsLevel);
  engine::tween::size(trnsLevel, {kLevelGridWidth, kLevelRowHeight * rows}, kUnfoldSeconds);
}

void GroupItem::CloseGroup() {
  if (!trnsLevel) return;
  // LoadMemberClick switches the layout on again before it fills the grid.
  if (auto* grid = trnsLevel->getComponent<engine::GridLayout>()) grid->setEnabled(false);
  // A closed group lets its level buttons go rather than keeping them pooled: over a long
  // game every group is opened in turn, and kept pools would grow with the groups reached.
  for (const auto& child : trnsLevel->children()) child->destroy();
  engine::tween::kill(trnsLevel);
  engine::tween::size(trnsLevel, {kLevelGridWidth, 0}, kUnfoldSeconds);
}
