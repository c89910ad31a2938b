#include "ui/ui_level_screen.h"

#include <algorithm>
#include <string>

#include "board/pool.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/prefs_store.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/group_item.h"
#include "ui/member_item.h"
#include "ui/sound_controller.h"

namespace {
void popupSound() {
  if (GameContext::current().sound) GameContext::current().sound->PopupOpenClose();
}
void zeroWorldZ(engine::View* v) {
  engine::Vec3 at = v->worldPosition();
  at.z = 0;
  v->setWorldPosition(at);
}
}  // namespace

void UILevelScreen::awake() { GameContext::current().levelScreen = this; }

void UILevelScreen::onDestroy() {
  if (GameContext::current().levelScreen == this) GameContext::current().levelScreen = nullptr;
}

void UILevelScreen::onEnable() {
  if (!rowsBuilt_ && !building_ && nextRow_ == 0) {
    // First shown while the game loads: nothing of the list is seen until it is opened.
    Off();
    popupSound();
  }
  if (!rowsBuilt_) {
    if (!building_) startRoutine(BuildRows());
    return;
  }
  RefreshGrownRows();
  if (!scrollView) return;
  scrollView->setScale(0.0f);
  engine::tween::kill(scrollView);
  popupSound();
  engine::tween::scale(scrollView, 1.0f, 0.5f).ease(engine::Ease::OutBack);
}

// Routines stop with the screen; the next onEnable carries on from the next missing row.
void UILevelScreen::onDisable() { building_ = false; }

void UILevelScreen::update() {
  if (scrollView && scrollView->activeInHierarchy()) CullRows();
}

engine::ScrollView* UILevelScreen::Scroll() const {
  return scrollView ? scrollView->getComponent<engine::ScrollView>() : nullptr;
}

void UILevelScreen::ResetRows() {
  if (groupOpen) groupOpen->CloseGroup();
  groupOpen = nullptr;
  memberOpen = nullptr;
  lstGroupItem.clear();
  nextRow_ = 0;
  rowsBuilt_ = false;
  if (content) Pool::Recycle(content);
}

void UILevelScreen::AddRow(int g) {
  engine::View* row = Pool::GetObjInPool(*groupItem, content);
  zeroWorldZ(row);
  auto* item = row->getComponent<GroupItem>();
  if (!item) return;
  item->LoadGroupItem(g);
  lstGroupItem.push_back(item);
}

// One routine builds the rows a few per frame; stopped (the screen hidden), it starts again
// from the next missing row when the screen is shown.
engine::Routine UILevelScreen::BuildRows() {
  building_ = true;
  while (!rowsBuilt_) {
    for (int n = 0; n < kRowsPerFrame && !rowsBuilt_; ++n) {
      const LevelMapManager* catalogue = LevelMapManager::Ins;
      const int groups = catalogue ? static_cast<int>(catalogue->lstGroupLv.size()) : 0;
      if (!groupItem || !content || nextRow_ >= groups) {
        FinishRows();
        break;
      }
      AddRow(nextRow_++);
    }
    if (!rowsBuilt_) co_await engine::nextFrame();
  }
  building_ = false;
}

void UILevelScreen::FinishRows() {
  if (rowsBuilt_) return;
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  // As many rows as the catalogue has groups: a fixed count would leave rows without a
  // group, or groups without a row, as soon as the content changes.
  const int groups = catalogue ? static_cast<int>(catalogue->lstGroupLv.size()) : 0;
  if (groupItem && content)
    while (nextRow_ < groups) AddRow(nextRow_++);
  rowsBuilt_ = true;
  NumberLevels();
  // The rows were placed while hidden: lay them out now, so the first frame that shows the
  // list draws only the rows in its window.
  if (content)
    if (auto* rows = content->getComponent<engine::RowLayout>()) rows->apply();
  CullRows();
}

void UILevelScreen::LoadUI() {
  ResetRows();
  FinishRows();
}

void UILevelScreen::NumberLevels() {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue) return;
  // Number the levels across the whole catalogue, rows and tiles alike.
  int s = 0;
  for (GroupItem* row : lstGroupItem) {
    row->lvMin = s;
    row->lvMax = s - 1;
    const auto& members = catalogue->lstGroupLv[static_cast<size_t>(row->groupMember)].lstMember;
    const size_t tiles = std::min(members.size(), row->lstMember.size());
    for (size_t k = 0; k < tiles; ++k) {
      MemberItem* tile = row->lstMember[k];
      const int lc = std::max(0, members[k].lc);
      tile->lvMin = s;
      tile->lvMax = s + lc - 1;
      if (lc > 0) {
        row->lvMax = s + lc - 1;
        if (row->txtLevelGroup) {
          row->txtLevelGroup->setText("LEVELS " + std::to_string(row->lvMin + 1) + "-" +
                                      std::to_string(s + lc));
        }
      }
      s += lc;
    }
  }
}

// A row's header is drawn only while it is within kCullMargin of the list's window, so a
// list of hundreds of rows costs a few rows to draw. Worked out in the scroll view's own
// space (rows stack along the content's y axis, unrotated, unscaled), so a list popping in
// from nothing culls as it will once it stands.
void UILevelScreen::CullRows() {
  if (!scrollView || !content || lstGroupItem.empty()) return;
  const float half = scrollView->size().y / 2 + kCullMargin;
  const float contentY = content->localPosition().y;
  for (GroupItem* item : lstGroupItem) {
    if (!item->face || !item->header) continue;
    const float y = contentY + item->view()->localPosition().y + item->header->localPosition().y;
    const float h = item->header->size().y / 2;
    const bool inView = y + h >= -half && y - h <= half;
    if (item->face->activeSelf() != inView) item->face->setActive(inView);
  }
}

void UILevelScreen::Open() {
  FinishRows();
  if (Bg) {
    Bg->color = clrBg.withAlpha(0);
    engine::tween::color(Bg, clrBg, 0.25f).ease(engine::Ease::InSine);
  }
  if (engine::ScrollView* scroll = Scroll()) scroll->scrollEnabled = false;
  RefreshGrownRows();
  if (!scrollView) return;
  scrollView->setScale(0.0f);
  engine::tween::kill(scrollView);
  popupSound();
  auto seq = engine::tween::sequence();
  seq.append(engine::tween::scale(scrollView, 1.05f, 0.25f).ease(engine::Ease::OutSine))
      .append(engine::tween::scale(scrollView, 1.0f, 0.1f).ease(engine::Ease::InSine))
      .appendCallback([this] {
        if (engine::ScrollView* scroll = Scroll()) scroll->scrollEnabled = true;
        LoadGroupMaxOpen();
        ScrollToGroup(engine::current().prefs.getInt("MaxGroup", 0));
      })
      .setTarget(scrollView);
}

void UILevelScreen::FadePanelOut() {
  if (panel) engine::tween::color(panel, clrOut, 0.25f).ease(engine::Ease::InSine);
}

void UILevelScreen::LoadGroupMaxFirst() {
  ReloadMaxGroupRow();
  Off();
}

void UILevelScreen::LoadGroupMaxOpen() { ReloadMaxGroupRow(); }

void UILevelScreen::LoadGroupMaxGamePlay() { ReloadMaxGroupRow(); }

void UILevelScreen::Off() {
  if (!scrollView) return;
  scrollView->setActive(false);
  // Shown again, the list draws nothing until it pops in from nothing.
  scrollView->setScale(0.0f);
}

void UILevelScreen::ReloadMaxGroupRow() {
  FinishRows();
  const int g = engine::current().prefs.getInt("MaxGroup", 0);
  // Past the end of the catalogue (the last level done) there is no row to refresh.
  if (g < 0 || g >= static_cast<int>(lstGroupItem.size())) return;
  lstGroupItem[static_cast<size_t>(g)]->ReLoadGroupItem();
}

void UILevelScreen::ScrollToGroup(int g) {
  FinishRows();
  engine::ScrollView* scroll = Scroll();
  if (!scroll || !content || g < 0 || g >= static_cast<int>(lstGroupItem.size())) return;
  if (auto* rows = content->getComponent<engine::RowLayout>()) rows->apply();
  const engine::View* row = lstGroupItem[static_cast<size_t>(g)]->view();
  const float contentTop = content->size().y / 2;
  const float rowTop = row->localPosition().y + row->size().y / 2;
  scroll->stopMovement();
  scroll->setOffset(std::clamp(contentTop - rowTop, 0.0f, scroll->maxOffset()));
  CullRows();
}
