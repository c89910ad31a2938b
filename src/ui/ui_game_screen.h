#pragma once
// The game screen around the board: the background picture that fades in when a level opens,
// the wheel's backdrop disc, the coin and bonus labels, the praise banner, and the slides of
// the in-game buttons. When the background has faded in it starts the board's entry
// animation (MapManager::ShowStartGame).
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/view.h"

namespace engine {
class Animator;
class Image;
class Text;
class View;
}  // namespace engine

class UIGameScreen : public engine::Behaviour {
 public:
  static UIGameScreen* Ins;

  // Slides of the buttons take this long (x only).
  static constexpr float kSlideTime = 0.3f;

  UIGameScreen();
  ~UIGameScreen() override;

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  // What showing the screen does (also run when a new level opens while it is in view):
  // labels reset, background faded in by ShowScreen, back button slid in, captions faded in.
  void OnScreenShown();
  // Fades the background in (0.3 s), slides the buttons in, then starts the board.
  void ShowScreen();
  void BtnMoveIn();
  void BtnMoveOut();
  void BtnBonusMoveIn();
  void BtnBonusMoveOut();
  // Puts the six buttons back under the game screen itself (leaving a level).
  void SetBtnWhenBackGame();
  // "Coin" += coin (signed, not clamped), then this screen's coin label shows the balance.
  void SetCoin(int coin);

  engine::Image* bg = nullptr;
  engine::Image* circle = nullptr;  // the wheel's backdrop disc
  engine::Text* txtCoin = nullptr;
  engine::Text* txtBonus = nullptr;
  engine::View* btnBonusWord = nullptr;  // where bonus-word letters fly to
  engine::View* tip = nullptr;           // praise banner; its animator has the states below
  engine::Text* txtTip = nullptr;
  engine::Image* imgTip = nullptr;
  engine::Animator* tipAnimator = nullptr;  // "Wow Text Perfect", "Wow Text Normal"
  engine::Color clrCircle{1, 1, 1, 0.22f};  // the disc's colour from level 9 on
  engine::Text* txtLevel = nullptr;
  engine::Text* txtMember = nullptr;

  engine::View* btnBonus = nullptr;
  engine::View* btnHint = nullptr;
  engine::View* btnBull = nullptr;
  engine::View* btnRocket = nullptr;
  engine::View* btnSwap = nullptr;
  engine::View* btnFreeGift = nullptr;
  engine::View* groupTopLayer = nullptr;
  engine::View* posLeftOut = nullptr;
  engine::View* posRightOut = nullptr;
  engine::View* posLeftIn = nullptr;
  engine::View* posRightIn = nullptr;

 private:
  void slideX(engine::View* button, float fromX, float toX);
  static float xOf(const engine::View* anchor) { return anchor ? anchor->localPosition().x : 0.0f; }
};
