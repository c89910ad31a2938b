/*
 * Hands the pointer events of a wheel letter on to the board that owns it, and switches the letter
 * between its plain and chosen looks. The flag isChoose changes together with the look, while
 * onEnable clears the flag alone. During a shuffle the button flies along an arc by itself and
 * reports back to the board only if it was named the last mover.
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

MapManager* BtnChar::owner() const { return board_ ? board_ : MapManager::Ins(); }

void BtnChar::OnPointerDown() {
  if (MapManager* map = owner()) map->OnBtnCharDown(this);
}

void BtnChar::SetTextChoose() {
  if (MapManager* map = owner()) map->OnBtnCharEnter(this);
}

void BtnChar::OnPointerUp() {
  if (MapManager* map = owner()) map->OnBtnCharUp();
}

void BtnChar::SetBtnChar(const std::string& letter) {
  str = letter;
  if (txtChar) txtChar->setText(letter);
  ShowUnchosen();
}

void BtnChar::ShowChosen() {
  if (txtChar) txtChar->color = engine::Color::white();
  const MapManager* map = owner();
  if (img) img->color = map ? map->ThemeColor() : engine::Color::white();
  isChoose = true;
}

void BtnChar::ShowUnchosen() {
  if (img) img->color = engine::Color::clear();
  if (txtChar) {
    const MapManager* map = owner();
    const bool dark = map && map->DarkLetters();
    txtChar->color = dark ? engine::Color::black() : engine::Color::white();
  }
  isChoose = false;
}

// Buttons more than 2.6 units apart outgrow the 1.3 bend and fly a half circle: 4 units give a
// radius of 2.
void BtnChar::MoveSwap(float sx, float sy, float ex, float ey, bool isLast) {
  engine::View* self = view();
  startRoutine(FollowArc(self, {sx, sy}, {ex, ey}, 1.3f, 0.2f, [this, self, ex, ey, isLast] {
    self->setWorldPosition({ex, ey, 0});
    // World z 0 need not be local z 0 under the wheel, so the local depth is flattened as well.
    engine::Vec3 local = self->localPosition();
    self->setLocalPosition({local.x, local.y, 0});
    if (MapManager* map = owner(); isLast && map) map->SetSwap(false);
  }));
}
