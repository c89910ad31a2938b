#pragma once
// The game screen around the board: the level's background picture and the member's
// decoration, the wheel's backdrop disc, the coin and bonus labels, the praise banner, the
// slides and layers of the six side buttons, the booster badges (stock or price), the free
// gift button's visibility and the list of bonus words found in the level. When the
// background has faded in it starts the board's entry animation (MapManager::ShowStartGame).
//
// Implementation files:
//   ui_game_screen.cpp         showing, background and decoration, slides, badges, bonus list
//   ui_game_screen_rocket.cpp  the rocket button
#include <string>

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
  // The one in the current game context; null while there is none.

  // Slides of the buttons take this long (x only).
  static constexpr float kSlideTime = 0.3f;
  // The free gift button shows while fewer than this many free gifts have been taken.
  static constexpr int kFreeGiftLimit = 5;

  UIGameScreen();
  ~UIGameScreen() override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // What showing the screen does (also run when a new level opens while it is in view):
  // labels reset, background faded in by ShowScreen, badges, back button slid in, captions
  // faded in, free gift button.
  void OnScreenShown();
  // Background picture and decoration of the level, faded in over 0.3 s; then the buttons
  // slide in, move to the top layer, and the board starts.
  void ShowScreen();
  void BtnMoveIn();
  void BtnMoveOut();
  void BtnBonusMoveIn();
  void BtnBonusMoveOut();
  // Puts the six buttons back under the game screen itself (leaving a level).
  void SetBtnWhenBackGame();
  // "Coin" += coin (signed, saturating at the 32-bit limits), then this screen's coin label shows
  // the balance.
  void SetCoin(int coin);
  // The rocket button (ui_game_screen_rocket.cpp): from the stock, else 300 coins.
  void BtnRocketOnClick();
  // Refreshes the three booster badges (stock or price) and icons from the stored stocks.
  void CheckSupport();
  // Shows the free gift button while "FreeGift" is below kFreeGiftLimit.
  void CheckFreeGift();
  // The bonus-word list popup: opens over the dimming layer with the level's bonus words.
  void BtnDictOnClick();
  void BtnCloseBonusWord();

  engine::Image* bg = nullptr;
  engine::Image* circle = nullptr;  // the wheel's backdrop disc
  engine::Text* txtCoin = nullptr;
  engine::Text* txtBonus = nullptr;
  engine::View* btnBonusWord = nullptr;  // where bonus-word letters fly to
  engine::View* popupBonusWord = nullptr;
  engine::View* groupBonus = nullptr;    // parent of the list entries (a grid layout)
  engine::View* txtWordBonus = nullptr;  // template of one entry; its Text takes the word
  engine::View* tip = nullptr;           // praise banner; its animator has the states below
  engine::Text* txtTip = nullptr;
  engine::Image* imgTip = nullptr;
  engine::Animator* tipAnimator = nullptr;  // "Wow Text Perfect", "Wow Text Normal"
  engine::View* coinHintChs = nullptr;      // price badges
  engine::View* coinHintRnd = nullptr;
  engine::View* numHintChs = nullptr;  // stock badges
  engine::View* numHintRnd = nullptr;
  engine::Text* txtNumHintChs = nullptr;
  engine::Text* txtNumHintRnd = nullptr;
  engine::View* coinRocket = nullptr;
  engine::View* numnRocket = nullptr;
  engine::Text* txtNumRocket = nullptr;
  engine::Color clrCircle{1, 1, 1, 0.22f};  // the disc's colour from level 9 on
  engine::Image* imgBulleye = nullptr;
  engine::Image* imgRocket = nullptr;
  engine::Image* imgHint = nullptr;
  // Icon pictures: with stock, and when the next use is paid with coins.
  std::string bullEyeNor = "icon/bullseye", bullEyeCoin = "icon/bullseye_coin";
  std::string rocketNor = "icon/rocket", rocketCoin = "icon/rocket_coin";
  std::string hintNor = "icon/hint", hintCoin = "icon/hint_coin";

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
  engine::Text* txtLevel = nullptr;
  engine::Text* txtMember = nullptr;
  // The decoration made for the current member, if any.
  engine::View* effBg = nullptr;
  // The level decorations: inactive templates named by member picture key (may lack any).
  engine::View* decorationTemplates = nullptr;

 private:
  void slideX(engine::View* button, float fromX, float toX);
  void ShowDecoration(const std::string& pictureKey);
  static float xOf(const engine::View* anchor) { return anchor ? anchor->localPosition().x : 0.0f; }
};
