// The end of a level: the completion check, the level's outcome stored the moment it is decided
// (the pointer advance and the pay-out in one store step), the end sequence that only shows
// it, the falling cells, and the shorter exit by the back button.
#include <algorithm>

#include "board/board_host.h"
#include "board/btn_char.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "content/level_map_manager.h"
#include "engine/animator.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"

namespace {
std::string memberResource(int group, int member) {
  return "levels/base_level_group_" + std::to_string(group) + "_" + std::to_string(member);
}
}  // namespace

void MapManager::CheckCompleteLevel() {
  if (trnsCharFlyLayout) trnsCharFlyLayout->setEnabled(true);
  if (!haveLevel_) return;
  for (const Cell* c : lstCellAnswer) {
    if (!c->isCheck()) {
      isBull = isRocket = isHint = false;
      return;
    }
  }
  isCheckWord = true;
  ShowComplete();
}

void MapManager::ShowComplete() {
  isPlaying = false;
  if (line2) line2->view()->setActive(false);
  SetCirclePointerUp();
  stopAllRoutines();
  startRoutine(ShowOffGrid());
}

void MapManager::FadeCaptions() {
  if (txtLevel) engine::tween::fade(txtLevel, 0.0f, 0.3f);
  if (txtMember) engine::tween::fade(txtMember, 0.0f, 0.3f);
}

engine::Routine MapManager::ShowOffGrid() {
  PlaySound(SoundEffect::LevelComplete);
  CurrentBoardHost().ShowTip("WELL DONE!");
  co_await engine::wait(0.8f);

  CurrentBoardHost().HideTip();
  if (engine::Image* disc = Disc()) engine::tween::scale(disc->view(), 0.0f, 0.3f);
  FadeCaptions();
  startRoutine(CellDown());
  co_await engine::wait(0.6f);

  if (isDailyPuzzle) {
    FinishDailyPuzzle();
    co_return;
  }
  // The outcome was stored when the last answer was found; from here on it is only a show.
  StoreLevelOutcome();
  play_.MoveTo(nextPointer_.group, nextPointer_.member, nextPointer_.level);
  CurrentBoardHost().LevelCompleted();
  GameContext::current().tracking().TrackLevelEnd(levelDone, levelShow);
}

bool MapManager::LevelSolved() const {
  if (!haveLevel_ || lstCellAnswer.empty()) return false;
  for (const Cell* c : lstCellAnswer)
    if (!c->isCheck()) return false;
  return true;
}

void MapManager::StoreLevelOutcome() {
  if (play_.outcomeStored() || !haveLevel_) return;
  play_.SettleOutcome(false);
  if (isDailyPuzzle) return SettleDailyPuzzle();
  prefs().step([this] {
    groupDone = groupLv;
    memberDone = idgroup;
    levelDone = lv;
    const bool movedOn = AdvancePointer();
    // The board stays on the solved level for its end sequence; the pointer moves on in the
    // store now and on the board when the sequence hands over.
    nextPointer_ = {groupLv, idgroup, lv};
    play_.MoveTo(groupDone, memberDone, levelDone);
    const int nextShow = movedOn ? levelShow + 1 : levelShow;
    prefs().setInt("LevelShow", nextShow);
    if (prefs().getInt("MaxLevel", 1) < nextShow) prefs().setInt("MaxLevel", nextShow);
    prefs().setString("MapPlaying", "");
    prefs().setString("CellPlaying", "");
    // A first pass pays a coin per bonus word, and at a member's end its gift box; the complete
    // screen only counts them in.
    const bool firstPass = movedOn && !isLvPassed;
    play_.SettleOutcome(firstPass);
    const bool memberEnded = nextPointer_.member != memberDone || nextPointer_.group != groupDone;
    CommitWrites(play_.LevelEndPay(firstPass, memberEnded));
  });
}

bool MapManager::AdvancePointer() {
  int group = groupLv, member = idgroup, level = lv;
  const bool movedOn = NextPointer(group, member, level);
  play_.MoveTo(group, member, level);
  return movedOn;
}

bool MapManager::NextPointer(int& group, int& member, int& level) {
  if (level + 1 < static_cast<int>(lstLevel.size())) {
    ++level;
    // The whole pointer, so a part that was read mended is stored mended too.
    prefs().step([&] {
      prefs().setInt("Group", group);
      prefs().setInt("IdGroup", member);
      prefs().setInt("Level", level);
    });
    return true;
  }
  // The Endless group never runs out: its next block is made when the pointer gets there.
  const bool nextMember = engine::current().resources.exists(memberResource(group, member + 1)) ||
                          (LevelMapManager::Ins && LevelMapManager::Ins->IsEndless(group));
  const int groups =
      LevelMapManager::Ins ? static_cast<int>(LevelMapManager::Ins->lstGroupLv.size()) : 0;
  if (!nextMember && group + 1 >= groups) {
    // The catalogue has nothing after this level: Play keeps opening it.
    if (!warnedCatalogueEnd_) {
      engine::log::plain("end of the catalogue: staying on the last level");
      warnedCatalogueEnd_ = true;
    }
    prefs().setInt("Group", group);
    prefs().setInt("IdGroup", member);
    prefs().setInt("Level", level);
    return false;
  }
  level = 0;
  prefs().setInt("Level", 0);
  ++member;
  prefs().setInt("IdGroup", member);
  if (prefs().getInt("MaxMember", 1) < member && group == prefs().getInt("MaxGroup", 0)) {
    prefs().setInt("MaxMember", member);
    prefs().setInt("MaxMemberAll", member);
  }
  if (!nextMember) {
    member = 1;
    prefs().setInt("IdGroup", 1);
    ++group;
    prefs().setInt("Group", group);
    if (prefs().getInt("MaxGroup", 0) < group) {
      prefs().setInt("MaxGroup", group);
      prefs().setInt("MaxMember", 1);
      prefs().setInt("MaxMemberAll", 1);
    }
  }
  return true;
}

engine::Routine MapManager::CellDown() {
  const int rows = static_cast<int>(cellArr.size());
  const int columns = rows > 0 ? static_cast<int>(cellArr[0].size()) : 0;
  if (rows == 0 || columns == 0) co_return;
  const float rowStep = 0.2f / static_cast<float>(rows);
  const float columnStep = 0.2f / static_cast<float>(columns);
  for (int y = rows - 1; y >= 0; --y) {
    float delay = 0;
    for (int x = columns - 1; x >= 0; --x, delay += columnStep) {
      Cell* c = cellArr[y][x];
      if (!c->isAnswer) continue;
      engine::Vec3 at = c->view()->worldPosition();
      engine::tween::moveWorld(c->view(), {at.x, at.y - 4.0f, at.z}, 0.3f)
          .delay(delay)
          .ease(engine::Ease::InSine);
      c->OffCell(delay);
    }
    co_await engine::wait(rowStep);
  }
}

void MapManager::ShowOffBackClick() { startRoutine(OffBackClick()); }

engine::Routine MapManager::OffBackClick() {
  FadeCaptions();
  CurrentBoardHost().SlideBackButtonOut(isDailyPuzzle);
  if (engine::Image* disc = Disc()) engine::tween::scale(disc->view(), 0.0f, 0.3f);
  startRoutine(CellDown());
  co_await engine::wait(0.4f);

  // The rest runs when the background has faded: hiding the game screen may hide the board
  // too, which would stop this routine.
  auto finish = [this] {
    if (engine::Image* disc = Disc()) disc->view()->setScale(1.0f);
    CurrentBoardHost().LeftLevel(isDailyPuzzle);
  };
  if (engine::Image* bg = CurrentBoardHost().ScreenBackground()) {
    engine::tween::color(bg, engine::Color::white().withAlpha(0.5f), 0.25f)
        .ease(engine::Ease::InSine)
        .onComplete(finish);
  } else {
    finish();
  }
}
