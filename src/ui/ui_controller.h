#pragma once
// The hub of the interface: the coin label, the booster stocks, the back button of the game
// screen, the two word-checker notices, the music and sound switches, and (until the screen
// flow of the menus exists) the level-to-level flow: a completed level opens the next pointer
// level 1.5 s later, and leaving a level by the back button reopens it.
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine
class UIGameScreen;

class UIController : public engine::Behaviour {
 public:
  static UIController* Ins;

  // Seconds between the end of a level's end sequence and the next level opening.
  static constexpr float kNextLevelDelay = 1.5f;

  UIController();
  ~UIController() override;

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onKeyUp(engine::Key key) override;

  // Balance and stocks: each adds a signed delta to its stored key, never clamping.
  void SetCoin(int coin);  // "Coin", then txtCoin shows the balance
  void SetHintRnd(int delta);
  void SetHintChs(int delta);
  void SetRocket(int delta);

  // Notices of the word checker; both rest above the visible area at (0, 195).
  void ShowBonusWordWaring();
  void ShowLetterWaring(const std::string& str);  // "No " + str + " letter words"

  // Slides (0.5 s) of the game screen's back button and of the daily progress panel.
  void BtnBackGameMoveIn();
  void BtnBackGameMoveOut();
  void ProgressDailyMoveIn();
  void ProgressDailyMoveOut();

  // The board's end sequence hands over here; for now the next pointer level opens 1.5 s on.
  void ShowComplete();
  // Run at the end of the board's exit sequence of a normal level: reopens the pointer level.
  void ShowMainAfterBack();
  // The back button of the game screen (Escape too).
  void BtnBackGameOnClick();

  // Settings switches (pointer up; pointer down does nothing).
  void BtnMusicPointerUp();
  void BtnSoundPointerUp();
  // Shows the switches' views as the stored "Music" and "Sound" say.
  void SetSwitches();

  // The shuffle button: only when no trace is in progress and no shuffle runs.
  void BtnSwapOnClick();

  // Press effect of buttons: scale to scaleNew over 0.1 s, back to scaleOld over 0.1 s, then
  // the callback.
  void BtnScaleOnClick(engine::View* btn, float scaleNew, float scaleOld,
                       std::function<void()> callback);

  // Press highlight of buttons: opaque white on press, transparent on release.
  void BtnPointerDown(engine::Image* img);
  void BtnPointerUp(engine::Image* img);

  // Opens the pointer level ("Group", "IdGroup", "Level", "LevelShow") and shows the game
  // screen.
  void OpenPointerLevel();

  bool isSwap = false;  // a letter shuffle is running (set and cleared by the wheel)
  // The game scene sets this: the pointer level opens once every component has started.
  bool openLevelAtStart = false;
  bool isChangeUI = false;  // navigation lock, 0.8 s after each guarded navigation

  engine::Text* txtCoin = nullptr;
  engine::View* btnBackGame = nullptr;
  engine::View* coinCounter = nullptr;
  engine::View* gameScreen = nullptr;
  UIGameScreen* game = nullptr;
  engine::View* posOutLeft = nullptr;
  engine::View* posOutTop = nullptr;
  engine::View* BonusWordWarning = nullptr;
  engine::View* LetterWarning = nullptr;
  engine::Text* txtLetterWarning = nullptr;
  engine::View* ProgressDaily = nullptr;
  engine::View* musicOn = nullptr;
  engine::View* musicOff = nullptr;
  engine::View* soundOn = nullptr;
  engine::View* soundOff = nullptr;
  engine::View* txtMusicOn = nullptr;
  engine::View* txtMusicOff = nullptr;
  engine::View* txtSoundOn = nullptr;
  engine::View* txtSoundOff = nullptr;

 private:
  engine::Routine ChangeUILock();
  void slideNotice(engine::View* notice);
};
