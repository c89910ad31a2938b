/*
 * Plays the passage from the finished member to the one just unlocked, then opens the level to
 * play. onEnable() takes the new position from the preferences and the finished one from the
 * board, puts texts and pictures in their starting state and starts Transition(). That routine
 * runs on fixed waits beside the tweens, calls OpenNextLevel() and ends with ShowOff(), which
 * fades everything out and destroys the view. The lengths of waits and tweens therefore have to be
 * changed together.
 */
#include "ui/change_member_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/map_manager.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/group_item.h"
#include "ui/member_item.h"
#include "ui/ui_controller.h"
#include "ui/ui_level_screen.h"

namespace {

// Groups count from 0 but members from 1, so member 1 is lstMember[0] and member 0 is out of
// range. Gives null for a position the catalogue does not have, or without a catalogue.
const LevelMember* memberOf(int group, int member) {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || group < 0 || group >= static_cast<int>(catalogue->lstGroupLv.size()))
    return nullptr;
  const auto& members = catalogue->lstGroupLv[group].lstMember;
  if (member < 1 || member > static_cast<int>(members.size())) return nullptr;
  return &members[member - 1];
}

engine::Color themeOf(int group) {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || group < 0 || group >= static_cast<int>(catalogue->lstGroupLv.size()))
    return engine::Color::hex(0x5B8DEF);
  // The alpha is forced to 1, so the group's colour is opaque whatever the catalogue says.
  return catalogue->GetColor(catalogue->lstGroupLv[group].c).withAlpha(1);
}

std::string bigPicture(const LevelMember* m) {
  if (!m) return {};
  std::string key = m->d;
  // "photo.jpg" becomes "bg/photo"; other endings, ".JPG" included, stay. The length is tested
  // first because the unsigned subtraction would wrap on a shorter name.
  if (key.size() >= 4 && key.compare(key.size() - 4, 4, ".jpg") == 0) key.resize(key.size() - 4);
  return "bg/" + key;
}

// 0-based global indexes of a member's first and last level: from the level list's tile when
// the list is built, else counted over the catalogue the same way the list numbers them.
std::pair<int, int> levelRange(int group, int member) {
  if (const UILevelScreen* list = GameContext::current().levelScreen;
      list && group < static_cast<int>(list->lstGroupItem.size()) && list->lstGroupItem[group]) {
    const auto& tiles = list->lstGroupItem[group]->lstMember;
    if (member >= 1 && member <= static_cast<int>(tiles.size()) && tiles[member - 1])
      return {tiles[member - 1]->lvMin, tiles[member - 1]->lvMax};
  }
  int s = 0;
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue) return {0, 0};
  for (int g = 0; g < static_cast<int>(catalogue->lstGroupLv.size()); ++g) {
    const auto& members = catalogue->lstGroupLv[g].lstMember;
    for (int k = 0; k < static_cast<int>(members.size()); ++k) {
      // s is the number of levels in all members before this one. With members of 20, 15 and 30
      // levels, the third gets 35 to 64. A member without levels still gets a range of one.
      if (g == group && k == member - 1) return {s, s + std::max(members[k].lc, 1) - 1};
      s += members[k].lc;
    }
  }
  return {0, 0};
}

void placeAt(engine::View* v, const engine::View* anchor) {
  if (v && anchor) v->setLocalPosition(anchor->localPosition());
}

}  // namespace

// A cloned screen has to animate its own pictures and texts, not those of the screen it was copied
// from, so each reference to a part goes through the clone's map.
void ChangeMemberScreen::remapReferences(const engine::CloneMap& map) {
  map.remap(imgGroup);
  map.remap(imgOldMember);
  map.remap(imgNewMember);
  map.remap(center);
  map.remap(left);
  map.remap(right);
  map.remap(txtGroup);
  map.remap(txtMember);
  map.remap(txtLv);
}

void ChangeMemberScreen::onEnable() {
  // One transition per screen: it is made fresh and destroys itself.
  if (started_) return;
  started_ = true;
  const auto& prefs = engine::current().prefs;
  // With nothing stored, the defaults name the first group (0) and its first member (1), following
  // the two ways of counting.
  group_ = prefs.getInt("MaxGroup", 0);
  member_ = prefs.getInt("MaxMemberAll", 1);
  const LevelMember* next = memberOf(group_, member_);
  const LevelMapManager* catalogue = LevelMapManager::Ins;

  if (txtGroup) {
    const bool known =
        catalogue && group_ >= 0 && group_ < static_cast<int>(catalogue->lstGroupLv.size());
    txtGroup->setText(known ? catalogue->lstGroupLv[group_].a : std::string());
  }
  if (txtMember) txtMember->setText(next ? next->a : std::string());
  if (txtLv) {
    const auto [lvMin, lvMax] = levelRange(group_, member_);
    // The range counts from 0 and the label from 1, so 35 to 64 reads "Level 36-65".
    txtLv->setText("Level " + std::to_string(lvMin + 1) + "-" + std::to_string(lvMax + 1));
  }
  for (engine::Text* t : {txtGroup, txtMember, txtLv})
    if (t) t->color = engine::Color::white().withAlpha(0);

  const MapManager* board = MapManager::Ins();
  // Without a board the finished group is taken to be the new one, so the group colour starts at
  // its final value.
  const int doneGroup = board ? board->groupDone : group_;
  const LevelMember* done = board ? memberOf(board->groupDone, board->memberDone) : nullptr;
  if (imgOldMember) {
    imgOldMember->color = engine::Color::white();
    imgOldMember->picture = bigPicture(done);
    imgOldMember->view()->setScale(1.0f);
    placeAt(imgOldMember->view(), center);
  }
  // Waits at the right marker at half size, the size the old picture shrinks to before both slide,
  // so they move as a pair.
  if (imgNewMember) {
    imgNewMember->color = engine::Color::white();
    imgNewMember->picture = bigPicture(next);
    imgNewMember->view()->setScale(0.5f);
    placeAt(imgNewMember->view(), right);
  }
  if (imgGroup) imgGroup->color = themeOf(doneGroup);
  startRoutine(Transition());
}

// Roughly, in seconds: the old picture shrinks from 1.0 to 1.5, both slide and the group colour
// changes until 2.0, the old one fades while the new one grows until 2.5, the texts appear until
// 3.0, and the level opens at 4.0.
engine::Routine ChangeMemberScreen::Transition() {
  co_await engine::wait(1.0f);
  if (imgOldMember) {
    engine::tween::scale(imgOldMember->view(), 0.5f, 0.5f).onComplete([this] {
      if (imgGroup) engine::tween::color(imgGroup, themeOf(group_), 0.5f);
      if (imgOldMember && left)
        engine::tween::moveLocal(imgOldMember->view(), left->localPosition(), 0.5f);
      if (imgNewMember && center)
        engine::tween::moveLocal(imgNewMember->view(), center->localPosition(), 0.5f);
    });
  }
  co_await engine::wait(1.0f);
  // The second wait matches the shrink and the slide, 0.5 seconds each, so the fade starts as the
  // old picture reaches the left marker.
  if (imgOldMember) engine::tween::fade(imgOldMember, 0.0f, 0.5f);
  auto showTexts = [this] {
    for (engine::Text* t : {txtGroup, txtMember, txtLv})
      if (t) engine::tween::color(t, engine::Color::white(), 0.5f);
  };
  // The texts follow the end of the growth; without a new picture nothing would set them off, so
  // they are shown at once.
  if (imgNewMember)
    engine::tween::scale(imgNewMember->view(), 1.0f, 0.5f).onComplete(showTexts);
  else
    showTexts();
  co_await engine::wait(2.0f);
  // The level is loaded before the fade-out starts, so it is already in place while this screen
  // clears.
  OpenNextLevel();
  ShowOff();
}

void ChangeMemberScreen::OpenNextLevel() {
  const auto& prefs = engine::current().prefs;
  MapManager* board = MapManager::Ins();
  // Puts the scale of the circle's parent back to 1 before the next level is loaded.
  if (board && board->circle && board->circle->parent()) board->circle->parent()->setScale(1.0f);
  // "MaxGroup" and "MaxMemberAll" equal the pointer here: the member just unlocked.
  if (board) board->LoadMap(group_, member_, prefs.getInt("Level", 0), prefs.getInt("MaxLevel", 1));
  if (UIController* ui = UIController::Ins()) {
    if (ui->completeScreen) ui->completeScreen->setActive(false);
    ui->StartGamePlay();
  }
}

void ChangeMemberScreen::ShowOff() {
  if (txtGroup) engine::tween::fade(txtGroup, 0.0f, 0.3f).ease(engine::Ease::InSine);
  if (txtMember) engine::tween::fade(txtMember, 0.0f, 0.3f).ease(engine::Ease::InSine);
  if (txtLv) engine::tween::fade(txtLv, 0.0f, 0.3f).ease(engine::Ease::InSine);
  if (imgNewMember) engine::tween::fade(imgNewMember, 0.0f, 0.3f).ease(engine::Ease::InSine);
  // Every fade lasts as long, so the group colour's is the last to end.
  if (imgGroup) {
    // Fades from the colour reached by now, changing only its alpha, so the new group's colour
    // does not shift on the way out.
    engine::tween::color(imgGroup, imgGroup->color.withAlpha(0), 0.3f)
        .ease(engine::Ease::InSine)
        .onComplete([this] { view()->destroy(); });
  } else {
    // With no group picture there is no fade to hang the removal on, so a timer of the same 0.3
    // seconds lets the other fades finish first.
    invoke("Destroy", 0.3f, [this] { view()->destroy(); });
  }
}
