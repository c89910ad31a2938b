// The letter wheel: its layout, the tracing rules, the chosen-letters line and the elastic
// line, the traced word above the wheel with its wrong-word shake, and the shuffle.
#include <algorithm>
#include <numeric>

#include "board/board_host.h"
#include "board/btn_char.h"
#include "board/map_manager.h"
#include "board/pool.h"
#include "board/tutorial_hooks.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/accessibility.h"
#include "game/sound_effect.h"

namespace {
// The traced-word plate: this much wider than the letters, this tall.
constexpr float kPlatePadding = 64;
constexpr float kPlateHeight = 104;
}  // namespace

// --- Layout ------------------------------------------------------------------------------

MapManager::WheelLook MapManager::WheelButtonLook(int letters) {
  switch (letters) {
    case 3:
    case 4:
      return {0.85f, 160};
    case 5:
      return {0.8f, 150};
    case 6:
      return {0.7f, 140};
    default:
      return {0.6f, 130};
  }
}

// Puts one pooled button per letter at the marker while the pivot turns through the circle;
// the pivot stays at the last button's angle.
void MapManager::PlaceWheelButtons(bool resize) {
  lstBtnChar.clear();
  Pool::Recycle(circle);
  pivot->setRotation(0);
  const std::string& letters = level_.b;
  int n = static_cast<int>(letters.size());
  WheelLook look = WheelButtonLook(n);
  for (int i = 0; i < n; ++i) {
    pivot->setRotation(static_cast<float>(i) * 360.0f / static_cast<float>(n));
    engine::View* v = Pool::GetObjInPool(*btnChar, circle);
    v->setWorldPosition(pos->worldPosition());
    BtnChar* b = v->getComponent<BtnChar>();
    b->SetBoard(this);
    b->SetBtnChar(letters.substr(i, 1));
    lstBtnChar.push_back(b);
    v->setActive(true);
    if (resize) {
      v->setScale(look.scale);
      v->setSize(look.size, look.size);
      for (const auto& child : v->children()) child->setSize(look.size, look.size);
    } else if (n >= 3 && n <= 7) {
      v->setScale(look.scale);  // the scale-only variant leaves other sizes as they were
    }
  }
}

void MapManager::SetCircleButtons() { PlaceWheelButtons(true); }

void MapManager::SetCircle() {
  PlaceWheelButtons(false);
  SetCirclePointerUp();
  if (levelShow == 1) tutorial->PlayTutFirstLevel();
  isCircleDone = true;
}

BtnChar* MapManager::FindBtnChar(char letter) const {
  for (BtnChar* b : lstBtnChar)
    if (!b->isChoose && b->str.size() == 1 && b->str[0] == letter) return b;
  return nullptr;
}

bool MapManager::IsSwap() const { return isSwapping_; }

void MapManager::SetSwap(bool on) {
  isSwapping_ = on;
  CurrentBoardHost().SetSwapping(on);
}

// --- Tracing -------------------------------------------------------------------------------

void MapManager::ChooseButton(BtnChar* btn) {
  btn->ShowChosen();
  line->points.push_back(btn->view()->worldPosition());
  tutorial->PauseStep1();
  tutorial->PauseStep2();
  lstBtnCharChoose.push_back(btn);
  SetTextChoose(btn->str);
}

void MapManager::OnBtnCharDown(BtnChar* btn) {
  if (IsSwap() || !isPlaying) return;
  StopShakeHint();
  if (isCheckWord) {
    if (isWordTrue) return;
    // A rejection is still shaking: cut it short and start the new trace at once.
    for (BtnChar* b : lstBtnChar) b->ShowUnchosen();
    lstBtnCharChoose.clear();
    line2->view()->setActive(false);
    line->setPositionCount(0);
    isCheckWord = false;
    ResetTracedWord();
  } else if (!isChoosing) {
    // A fresh trace: whatever the last answer's display was still fading goes now, so it
    // cannot fade or clear the new word.
    ResetTracedWord();
  }
  isChoosing = true;
  if (btn->isChoose) return;
  ChooseButton(btn);
  line2->view()->setActive(true);
  line2->setPositionCount(2);
  line2->setPosition(0, btn->view()->worldPosition());
}

void MapManager::OnBtnCharEnter(BtnChar* btn) {
  if (IsSwap() || !isPlaying || !isChoosing || isCheckWord) return;
  if (!btn->isChoose) {
    ChooseButton(btn);
    line2->setPosition(0, btn->view()->worldPosition());
    return;
  }
  size_t n = lstBtnCharChoose.size();
  if (n < 2 || lstBtnCharChoose[n - 2] != btn) return;
  SetTextChooseBack();
  line2->view()->setActive(true);
  lstBtnCharChoose.back()->ShowUnchosen();
  if (!line->points.empty()) line->points.pop_back();
  tutorial->PauseStep1();
  tutorial->PauseStep2();
  lstBtnCharChoose.pop_back();
  line2->setPosition(0, btn->view()->worldPosition());
}

void MapManager::OnBtnCharUp() {
  if (!isChoosing || isCheckWord) return;
  isChoosing = false;
  CheckWord();
  SetCirclePointerUp();
  CheckShakeHint();
}

void MapManager::SetCirclePointerUp() {
  for (BtnChar* b : lstBtnChar) b->ShowUnchosen();
  lstBtnCharChoose.clear();
  if (line2) line2->view()->setActive(false);
  if (line) line->setPositionCount(0);
}

// --- Traced word -----------------------------------------------------------------------------

void MapManager::PlayLetterTone(size_t length) {
  if (length == 0) return;
  PlaySound(LetterToneFor(static_cast<int>(length) - 1));
}

void MapManager::FitTracedWord() {
  float letters = static_cast<float>(txtChoose->text().size());
  float width = letters == 0 ? 0 : letters * txtChoose->fontSize * 0.72f + kPlatePadding;
  float height = letters == 0 ? 0 : kPlateHeight;
  trnsTxtChoose->setSize(width, height);
  txtChoose->view()->setSize(width, height);
  groundTxtChoose->view()->setSize(width, height);
}

void MapManager::SetTextChoose(const std::string& /*letter*/) {
  txtChoose->color = engine::Color::white();
  std::string word;
  for (const BtnChar* b : lstBtnCharChoose) word += b->str;
  txtChoose->setText(word);
  PlayLetterTone(word.size());
  groundTxtChoose->color = themeColor_;
  FitTracedWord();
}

void MapManager::SetTextChooseBack() {
  txtChoose->color = engine::Color::white();
  std::string word = txtChoose->text();
  if (!word.empty()) word.pop_back();
  txtChoose->setText(word);
  if (!word.empty()) PlayLetterTone(word.size());
  groundTxtChoose->color = themeColor_;
  FitTracedWord();
}

void MapManager::ClearTracedWord() {
  txtChoose->setText("");
  FitTracedWord();
}

void MapManager::ResetTracedWord() {
  engine::tween::kill(trnsTxtChoose);
  engine::tween::kill(groundTxtChoose);
  engine::tween::kill(txtChoose);
  engine::Vec3 p = trnsTxtChoose->localPosition();
  trnsTxtChoose->setLocalPosition({0, p.y, 0});
  trnsTxtChoose->setScale(1.0f);
  groundTxtChoose->color = groundTxtChoose->color.withAlpha(0);
  txtChoose->color = txtChoose->color.withAlpha(0);
  ClearTracedWord();
}

void MapManager::FadeTracedWord(float seconds, std::function<void()> then) {
  engine::tween::fade(groundTxtChoose, 0.0f, seconds);
  auto fade = engine::tween::fade(txtChoose, 0.0f, seconds);
  if (then) fade.onComplete(std::move(then));
}

void MapManager::ShakeTxtChoose() { ShakeTracedWord(true); }

void MapManager::ShakeTracedWord(bool withSound) {
  if (withSound) PlaySound(SoundEffect::WrongWord);
  engine::Vec3 a = pos1->localPosition();
  engine::Vec3 b = pos2->localPosition();
  engine::View* holder = trnsTxtChoose;
  auto seq = engine::tween::sequence();
  seq.setTarget(holder);  // a press that cuts the shake short kills it with the holder's tweens
  if (accessibility::ReducedMotion()) {
    // The word holds still for as long as the shake would take, then fades as usual.
    seq.appendInterval(0.27f);
  } else {
    seq.append(engine::tween::moveLocal(holder, a, 0.02f));
    for (engine::Vec3 to : {b, a, b, a, b}) seq.append(engine::tween::moveLocal(holder, to, 0.05f));
  }
  seq.appendCallback([this, holder] {
    engine::Vec3 p = holder->localPosition();
    auto back = engine::tween::moveLocal(holder, {0, p.y, 0}, 0.02f);
    back.onComplete([this] {
      FadeTracedWord(0.1f, [this] {
        if (isChoosing) return;
        ClearTracedWord();
        isCheckWord = false;
      });
    });
  });
}

// --- Shuffle -----------------------------------------------------------------------------------

void MapManager::SetCircleSwap() {
  // Before the wheel has come in (or after the level ended) the buttons are still moving with
  // the disc; places taken then would be wrong for the rest of the level.
  if (!isPlaying || !isMapLoaded) return;
  PlaySound(SoundEffect::Shuffle);
  SetSwap(true);
  int n = static_cast<int>(lstBtnChar.size());
  if (n < 2) {  // nothing can trade places
    SetSwap(false);
    return;
  }
  std::vector<BtnChar*> order = lstBtnChar;
  engine::current().random.shuffle(order);
  int m = engine::current().random.range(2, n + 1);
  std::vector<BtnChar*> movers(order.begin(), order.begin() + m);
  std::vector<int> places(m);
  std::iota(places.begin(), places.end(), 0);
  std::vector<int> identity = places;
  do {
    engine::current().random.shuffle(places);
  } while (places == identity);
  std::vector<engine::Vec3> from;
  for (BtnChar* b : movers) from.push_back(b->view()->worldPosition());
  for (int j = 0; j < m; ++j) {
    engine::Vec3 to = from[places[j]];
    movers[j]->MoveSwap(from[j].x, from[j].y, to.x, to.y, j == m - 1);
  }
}
