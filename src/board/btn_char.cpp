/*
 * Passes a wheel button's pointer events to MapManager and draws the button's chosen or plain
 * look. The press, enter and release handlers do nothing when there is no board. isChoose follows
 * the look last drawn, except that onEnable clears it without repainting.
 */
#include "board/btn_char.h"

#include "board/arc_flight.h"
#include "board/map_manager.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"

void BtnChar::remapReferences(const engine::CloneMap& map) {
  map.remap(img);
  map.remap(txtChar);
}

void BtnChar::onEnable() { isChoose = false; }

void BtnChar::OnPointerDown() {
  if (MapManager::Ins()) MapManager::Ins()->OnBtnCharDown(this);
}

void BtnChar::SetTextChoose() {
  if (MapManager::Ins()) MapManager::Ins()->OnBtnCharEnter(this);
}

void BtnChar::OnPointerUp() {
  if (MapManager::Ins()) MapManager::Ins()->OnBtnCharUp();
}

void BtnChar::SetBtnChar(const std::string& letter) {
  str = letter;
  if (txtChar) txtChar->setText(letter);
  ShowUnchosen();
}

void BtnChar::ShowChosen() {
  if (txtChar) txtChar->color = engine::Color::white();
  if (img)
    img->color = MapManager::Ins() ? MapManager::Ins()->ThemeColor() : engine::Color::white();
  isChoose = true;
}

void BtnChar::ShowUnchosen() {
  if (img) img->color = engine::Color::clear();
  if (txtChar) {
    bool dark = MapManager::Ins() && MapManager::Ins()->DarkLetters();
    txtChar->color = dark ? engine::Color::black() : engine::Color::white();
  }
  isChoose = false;
}

// A bend of 1.3 reaches points up to 2.6 world units apart; for a longer hop, say 4, PlanArc
// raises the radius to 2, a half circle. Only the last mover clears the swap flag, so exactly one
// button of a shuffle should get isLast.
void BtnChar::MoveSwap(float sx, float sy, float ex, float ey, bool isLast) {
  engine::View* self = view();
  startRoutine(FollowArc(self, {sx, sy}, {ex, ey}, 1.3f, 0.2f, [self, ex, ey, isLast] {
    self->setWorldPosition({ex, ey, 0});
    engine::Vec3 local = self->localPosition();
    self->setLocalPosition({local.x, local.y, 0});
    if (isLast && MapManager::Ins()) MapManager::Ins()->SetSwap(false);
  }));
}
