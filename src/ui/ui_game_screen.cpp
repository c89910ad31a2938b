#include "ui/ui_game_screen.h"

#include <cstdint>
#include <string>

#include "board/map_manager.h"
#include "content/level_map_manager.h"
#include "engine/animator.h"
#include "engine/ease.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "ui/ui_controller.h"

UIGameScreen* UIGameScreen::Ins = nullptr;

namespace {

// The current member's record, or null when the board names none of the catalogue.
const LevelMember* currentMember(const MapManager& board) {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || board.groupLv < 0 ||
      board.groupLv >= static_cast<int>(catalogue->lstGroupLv.size()))
    return nullptr;
  const GroupLevel& group = catalogue->lstGroupLv[static_cast<size_t>(board.groupLv)];
  if (board.idgroup < 1 || board.idgroup > static_cast<int>(group.lstMember.size())) return nullptr;
  return &group.lstMember[static_cast<size_t>(board.idgroup - 1)];
}

engine::Color groupColor(const MapManager& board) {
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || board.groupLv < 0 ||
      board.groupLv >= static_cast<int>(catalogue->lstGroupLv.size()))
    return engine::Color::hex(0xF2994A);
  return catalogue->GetColor(catalogue->lstGroupLv[static_cast<size_t>(board.groupLv)].c);
}

}  // namespace

UIGameScreen::UIGameScreen() = default;

UIGameScreen::~UIGameScreen() {
  if (Ins == this) Ins = nullptr;
}

void UIGameScreen::awake() { Ins = this; }

void UIGameScreen::onDestroy() {
  if (Ins == this) Ins = nullptr;
}

void UIGameScreen::onEnable() {
  // Shown with no level open (the scene loading, the screen coming back before the next
  // level is chosen): there is nothing to show yet; opening a level runs it.
  const MapManager* board = MapManager::Ins;
  if (board && board->isPlaying) OnScreenShown();
}

void UIGameScreen::OnScreenShown() {
  if (txtBonus) txtBonus->setText("");
  if (circle) circle->color = circle->color.withAlpha(0);
  if (btnBonus) btnBonus->setLocalPosition(xOf(posLeftOut), btnBonus->localPosition().y);
  if (bg) bg->color = engine::Color::white().withAlpha(0);
  ShowScreen();
  SetCoin(0);
  if (UIController::Ins) UIController::Ins->BtnBackGameMoveIn();
  for (engine::Text* caption : {txtLevel, txtMember}) {
    if (!caption) continue;
    engine::tween::kill(caption);
    caption->color = engine::Color::white().withAlpha(0);
    engine::tween::color(caption, engine::Color::white(), 0.3f);
  }
}

void UIGameScreen::ShowScreen() {
  MapManager* board = MapManager::Ins;
  if (board && bg) {
    if (!board->isDailyPuzzle) {
      // "bg/<member picture>" when the assets have it; otherwise the plain gradient behind.
      std::string picture;
      if (const LevelMember* member = currentMember(*board)) {
        picture = member->d;
        if (picture.size() > 4 && picture.ends_with(".jpg")) picture.resize(picture.size() - 4);
        picture = "bg/" + picture;
        if (!engine::Resources::isSafeName(picture) ||
            !engine::Resources::instance().exists(picture))
          picture.clear();
      }
      bg->picture = picture;
      // Without a picture the level's backdrop is a soft gradient of the group colour.
      if (picture.empty()) {
        const engine::Color theme = groupColor(*board);
        const engine::Color sky = engine::lerp(theme, engine::Color::white(), 0.30f).withAlpha(1);
        const engine::Color ground =
            engine::lerp(theme, engine::Color::black(), 0.38f).withAlpha(1);
        bg->gradient = {{sky, sky, ground, ground}};
      } else {
        bg->gradient.reset();
      }
    }
    bg->color = engine::Color::white().withAlpha(0);
  }
  if (board && imgTip) imgTip->color = groupColor(*board);
  auto afterFade = [this] {
    BtnMoveIn();
    BtnBonusMoveIn();
    if (groupTopLayer) {
      for (engine::View* b : {btnBonus, btnHint, btnBull, btnRocket, btnSwap, btnFreeGift}) {
        if (!b) continue;
        b->setParent(groupTopLayer, true);
        b->setAsFirstSibling();
      }
    }
    if (MapManager::Ins) MapManager::Ins->ShowStartGame();
  };
  if (!bg) {
    afterFade();
    return;
  }
  engine::tween::kill(bg);
  engine::tween::color(bg, engine::Color::white(), 0.3f)
      .ease(engine::Ease::InSine)
      .onComplete(afterFade);
}

void UIGameScreen::slideX(engine::View* button, float fromX, float toX) {
  if (!button) return;
  engine::tween::kill(button);
  button->setLocalPosition(fromX, button->localPosition().y);
  engine::tween::moveLocalX(button, toX, kSlideTime);
}

void UIGameScreen::BtnMoveIn() {
  slideX(btnHint, xOf(posRightOut), xOf(posRightIn));
  slideX(btnBull, xOf(posLeftOut), xOf(posLeftIn));
  slideX(btnRocket, xOf(posRightOut), xOf(posRightIn));
  slideX(btnSwap, xOf(posLeftOut), xOf(posLeftIn));
  slideX(btnFreeGift, xOf(posRightOut), xOf(posRightIn));
}

void UIGameScreen::BtnMoveOut() {
  slideX(btnHint, xOf(posRightIn), xOf(posRightOut));
  slideX(btnBull, xOf(posLeftIn), xOf(posLeftOut));
  slideX(btnRocket, xOf(posRightIn), xOf(posRightOut));
  slideX(btnSwap, xOf(posLeftIn), xOf(posLeftOut));
  slideX(btnFreeGift, xOf(posRightIn), xOf(posRightOut));
}

void UIGameScreen::BtnBonusMoveIn() { slideX(btnBonus, xOf(posLeftOut), xOf(posLeftIn)); }

void UIGameScreen::BtnBonusMoveOut() { slideX(btnBonus, xOf(posLeftIn), xOf(posLeftOut)); }

void UIGameScreen::SetBtnWhenBackGame() {
  for (engine::View* b : {btnBonus, btnHint, btnBull, btnRocket, btnSwap, btnFreeGift}) {
    if (!b) continue;
    b->setParent(view(), true);
    b->setAsFirstSibling();
  }
}

void UIGameScreen::SetCoin(int coin) {
  engine::PrefsStore& prefs = engine::PrefsStore::instance();
  const auto sum = static_cast<uint32_t>(prefs.getInt("Coin", 0)) + static_cast<uint32_t>(coin);
  prefs.setInt("Coin", static_cast<int32_t>(sum));
  if (txtCoin) txtCoin->setText(std::to_string(static_cast<int32_t>(sum)));
}
