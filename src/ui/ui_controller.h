#pragma once
// The hub of the interface: start-up (policy notice, loading bar, first screen), navigation
// between the main screen, the level list, the game, the level complete screen and the daily
// area, the slides of the settings, level-list and back buttons, the press effect, the two
// word-checker notices, the settings popup with its switches, the coin label and stocks, and
// keyboard play. Every screen reaches it through UIController::Ins().
//
// Implementation files:
//   ui_controller.cpp           start-up, navigation, slides, notices, press effect, balance
//   ui_controller_popups.cpp    settings popup and switches, policy notice, no-video notice
//   ui_controller_keyboard.cpp  keyboard play and keyboard navigation of the screens
//   ui_controller_board_host.cpp  what the board asks of the screens (BoardHost)
//   ui_controller_daily.cpp     the daily area: the daily button, the daily board, the calendar
//   ui_controller_save_notice.cpp the notice that progress cannot be saved
//   ui_controller_rewards.cpp   the free gift, watch-video, daily gift and rate popups, the
//                               store and "more games" pages
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_host.h"
#include "board/model/wallet.h"
#include "daily/daily_check.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "ui/overlay_queue.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine
class DailyGiftManager;
class DailyPuzzleScreen;
class MapManager;
class PopupDailyGift;
class PopupFreeGift;
class DefinitionCard;
class UICompleteScreen;
class UIGameScreen;
class UIMainScreen;

class UIController : public engine::Behaviour, public BoardHost {
 public:
  // The one in the current game context; null while there is none.
  static UIController* Ins();
  // The board the screens show (wired by the scene); the context's one otherwise.
  void SetBoard(MapManager* board) { board_ = board; }
  MapManager* boardInPlay() const;

  // The navigation lock lasts this long after each guarded navigation.
  static constexpr float kChangeUILock = 0.8f;
  // The loading bar grows to this size over kLoadingTime.
  static constexpr float kLoadingBarWidth = 584;
  static constexpr float kLoadingBarHeight = 17;
  static constexpr float kLoadingTime = 3.0f;

  UIController();
  ~UIController() override;

  void awake() override;
  void start() override;
  void update() override;
  bool isAnimating() const override { return false; }  // the focus frame follows the list
  void onDestroy() override;
  void onKeyDown(engine::Key key) override;
  void onText(std::string_view text) override;

  // --- Start-up ------------------------------------------------------------------------
  void ShowPolicy();  // the blocker and the policy notice; loading waits for HidePolicy
  void HidePolicy();  // the notice's accept: "Policy" = 1 and loading starts
  bool isLoading() const { return loading_; }
  bool isLoaded() const { return loaded_; }  // the first screen has been shown

  // --- Navigation ----------------------------------------------------------------------
  void BtnPlayOnClick();
  void PlayCallback();
  void BtnBackGameOnClick();
  void StartGamePlay();  // shows the game screen (a level chosen in the level list)
  // The main and level screens make way for the board just loaded: the game screen comes in,
  // the settings and level buttons slide out.
  void LeaveMainForBoard();
  void BtnLvOnClick();
  void BtnBackLvOnClick();
  void ShowComplete();  // the board's end sequence hands over here
  void BtnNextLevelOnClick();
  void ShowChangeMemberScr();
  void BtnDailyPuzOnClick();
  void PlayDailyPuzzle();
  void ShowDailyPuz();
  void BtnBackDailyPuzOnClick();
  // The calendar's play: 0.3 s after it starts closing, today's puzzle opens.
  void PlayDailyFromCalendar();
  // The result's Next: the player's current normal level opens and the daily area closes.
  void DailyNextLevel();
  // After every day check: the main screen's daily button and badge follow the new day, and
  // yesterday's puzzle, cleared with the new day, leaves the board.
  void OnDayChecked(daily::DayCheck result);
  void ShowMain();
  // The board's exit by the back button ends here (0.4 s after it starts): the main screen.
  void ShowMainAfterBack();
  void BtnMoregame();

  // --- Slides (0.5 s) ------------------------------------------------------------------
  void BtnSettingMoveIn();
  void BtnSettingMoveOut();
  void BtnLevelMoveIn();
  void BtnLevelMoveOut();
  void BtnBackMoveIn();  // the level list's back button
  void BtnBackMoveOut();
  void BtnBackGameMoveIn();
  void BtnBackGameMoveOut();
  void BtnBackDailyMoveIn();
  void BtnBackDailyMoveOut();
  void ProgressDailyMoveIn();
  void ProgressDailyMoveOut();

  // Press effect: scale to scaleNew over 0.1 s, back to scaleOld over 0.1 s, then callback.
  void BtnScaleOnClick(engine::View* btn, float scaleNew, float scaleOld,
                       std::function<void()> callback);
  // Press highlight: opaque white on press, transparent on release.
  void BtnPointerDown(engine::Image* img);
  void BtnPointerUp(engine::Image* img);

  // --- Notices of the word checker; both rest above the visible area at (0, 195) ----------
  void ShowBonusWordWarning() override;
  void ShowLetterWarning(const std::string& str) override;  // "No " + str + " letter words"
  void ShowNotice(const std::string& text);                 // the same notice, any short text

  // --- What the board asks of the screens (ui_controller_board_host.cpp) ---------------
  void ShowBalance() override;
  void ChangeCoins(int delta) override;
  void ChangeBullseyeStock(int delta) override;
  engine::View* CoinTarget() override;
  void ShowTip(const std::string& text) override;
  void HideTip() override;
  bool HasTip() override;
  // The definition card (also for the bonus-word list and the level complete screen).
  void ShowDefinitions(const std::vector<std::string>& words) override;
  engine::Image* WheelDisc() override;
  engine::Color WheelDiscColor(engine::Color fallback) override;
  engine::View* BonusListButton() override;
  engine::View* BullseyeButton() override;
  engine::View* RocketButton() override;
  engine::View* BonusWordTarget() override;
  void SetBonusCount(int count) override;
  engine::View* EffectsLayer() override;
  engine::Image* ScreenBackground() override;
  void SlideControlsOut(bool bonusButtonToo) override;
  void SlideBonusButtonIn() override;
  void SlideBackButtonOut(bool daily) override;
  void HideDailyProgress() override;
  void ShowDailyProgress() override;
  void DailyCompleted(const daily::DailyResult& result) override;
  void RestHintButton() override;
  bool NudgeHintButton() override;
  void SetSwapping(bool on) override;
  bool CloseBullseyeMode() override;
  void LevelCompleted() override;
  void LeftLevel(bool daily) override;

  // --- Balance and stocks: signed deltas on the stored keys, never clamped ----------------
  // The coins and stocks as stored, for the economy's decisions (board/model/wallet.h).
  model::Wallet StoredWallet() const;
  void SetCoin(int coin);  // "Coin", then txtCoin shows the balance
  void SetHintRnd(int delta);
  void SetHintChs(int delta);
  void SetRocket(int delta);
  // A coin flight to the balance: on arrival SetCoin(coinvalue), sound 30, mover hidden.
  void FollowArcCoin(engine::View* mover, float startX, float startY, float endX, float endY,
                     float radius, float duration, int coinvalue, std::function<void()> callback);

  // --- Popups (ui_controller_popups.cpp) ----------------------------------------------
  void BtnSettingOnClick();
  void BtnCloseSetting();
  void BtnMusicPointerUp();
  void BtnSoundPointerUp();
  void SetSwitches();  // the switches' views as "Music" and "Sound" say
  void ShowPopupNoRewardAds();
  bool isSettingOpen() const { return settingOpen_; }

  // --- One overlay at a time (ui_controller_overlays.cpp) --------------------------------
  // A popup, the settings, the definition card or a tutorial bubble is up.
  bool OverlayOpen() const;
  // Runs `open` now when the screen is clear, else once it is; true when it ran now.
  bool OpenWhenClear(std::string key, std::function<void()> open);
  OverlayQueue overlays;
  // The panel of the reward popup that is up (null when none): a notice over it takes its place
  // while it is shown.
  engine::View* OpenPopupPanel() const;

  // --- Rewards and prompts (ui_controller_rewards.cpp) ---------------------------------
  void OpenGiftFreePopup();  // the game screen's free gift button
  void CloseGiftFreePopup();
  void OpenWatchVideo();  // the coin counter's button: 25 coins for a video
  void BtnWatchVideoEarnCoin();
  void BtnExitWatchVideo();
  void ShowDailyGift();
  // The daily gift timer comes on (once per run, when the first tutorial is behind the player).
  void StartDailyGift();
  // The rate prompt, while "Rate" is 0 and no prompt is up.
  void ShowRate();
  void ShowPopupRate();
  // Pays count × coinvalue coins in one step, then flies `count` coin views from `from` (world
  // position, each offset by up to `spread` layout units) to the coin counter, `gap` s apart;
  // each arrival raises the label by coinvalue, plays sound 30, and the last runs `callback`.
  struct CoinFlight {
    float spread = 0;  // layout units either side of `from`
    float bend = 10, duration = 0.4f, gap = 0.05f;
    bool pulse = false;  // each coin swells to 1.2 and shrinks away on its way
  };
  void PayCoinsInFlights(int count, int coinvalue, engine::Vec2 from, CoinFlight flight,
                         std::function<void()> callback);
  // The watch-video reward: count flights of coinvalue from around the coin group.
  void RewardCoinAll(int count, int coinvalue, std::function<void()> callback);
  void OpenStorePage();
  // A reward popup, the rate prompt or the no-video notice is up; the top one closes as with
  // its close button.
  bool RewardPopupOpen() const;
  void CloseTopRewardPopup();
  std::string storePageUrl;  // empty: the store's page of this application
  std::string moreGamesUrl;  // empty: the same store page
  PopupFreeGift* popupFreeGift = nullptr;
  PopupDailyGift* popupDailyGift = nullptr;
  DailyGiftManager* dailyGiftManager = nullptr;  // on a view that starts hidden
  engine::View* popupRate = nullptr;             // template of the rate prompt
  engine::View* popupWatchVideo = nullptr;       // its first child is the panel
  bool isWatchVideoOpen() const { return watchVideoOpen_; }

  // --- Boosters (the shuffle here, the others in their own file) --------------------------
  void BtnSwapOnClick();
  // ui_controller_boosters.cpp: random hint, bull's-eye mode and its close, and the notice
  // shown when a booster has no stock and the balance is too low.
  void BtnHintRandomOnClick();
  void BtnHintChooseOnClick();
  void BtnCloseHintChooseOnClick();
  void ShowNotEnoughCoins();
  // When the store cannot save, says so once per kind of problem, as soon as the notice can be
  // seen (ui_controller_save_notice.cpp).
  void CheckSaveProblem();
  engine::View* btnCloseHintChoose = nullptr;
  engine::View* tipBulleyes = nullptr;
  engine::Image* blackPanel = nullptr;

  // --- Keyboard (ui_controller_keyboard.cpp) -------------------------------------------
  // Letters typed on the wheel, as if the pointer entered their buttons.
  void KeyLetter(char letter);
  void KeyBackspace();
  void KeySubmit();

  // --- State -----------------------------------------------------------------------------
  bool isSwap = false;         // a letter shuffle is running (set and cleared by the wheel)
  bool isSelectLevel = false;  // the level list is open
  bool isClickNext = false;    // Next was pressed on the current level complete screen
  bool isChangeUI = false;     // navigation lock
  bool isDailyPuz = false;     // the daily area is open
  // Developer setting: releasing N opens the no-video notice. Off for players, because with
  // keyboard play every typed N would open it.
  bool devNoVideoShortcut = false;

  // --- Views and components (wired by the scene) ------------------------------------------
  engine::View* completeScreen = nullptr;  // its first child carries completeScreen1
  UICompleteScreen* completeScreen1 = nullptr;
  engine::View* gameScreen = nullptr;
  engine::View* mainScreen = nullptr;
  engine::View* levelScreen = nullptr;
  engine::View* loadingScreen = nullptr;
  engine::View* groupPopup = nullptr;  // shared dimming layer behind popups (with an Image)
  engine::Color groupPopupColorActive = engine::Color::black().withAlpha(0.6f);
  engine::Text* txtCoin = nullptr;
  engine::View* topBar = nullptr;
  engine::View* btnSetting = nullptr;
  engine::View* btnLevel = nullptr;
  engine::View* coinCounter = nullptr;
  engine::View* btnBackGame = nullptr;
  engine::View* btnBackLv = nullptr;
  engine::View* btnBackDailyPuz = nullptr;
  engine::View* btnPlay = nullptr;
  engine::View* BonusWordWarning = nullptr;
  engine::View* LetterWarning = nullptr;
  engine::View* ProgressDaily = nullptr;
  engine::Text* txtLetterWarning = nullptr;
  engine::View* changeMemberScr = nullptr;  // template (detached or hidden)
  engine::View* posOutLeft = nullptr;
  engine::View* posOutTop = nullptr;
  UIMainScreen* main = nullptr;
  UIGameScreen* game = nullptr;
  engine::View* btnNextLv = nullptr;
  engine::View* btnCollect = nullptr;  // Collect of the level complete screen (keyboard play)
  engine::Image* progressLoading = nullptr;
  engine::View* musicOn = nullptr;
  engine::View* musicOff = nullptr;
  engine::View* soundOn = nullptr;
  engine::View* soundOff = nullptr;
  engine::View* PopupPolicy = nullptr;
  // Makes a daily calendar under the given parent, not yet started (unset: no daily screens).
  std::function<DailyPuzzleScreen*(engine::View& parent)> makeDailyPuzScreen;
  engine::View* btnDailyPuz = nullptr;
  engine::View* txtMusicOn = nullptr;
  engine::View* txtMusicOff = nullptr;
  engine::View* txtSoundOn = nullptr;
  engine::View* txtSoundOff = nullptr;
  engine::View* popupSetting = nullptr;      // its first child is the panel
  engine::View* effCoin = nullptr;           // coin view template
  engine::View* groupEffCoin = nullptr;      // where flying coin views are pooled
  engine::View* popupNoRewardAds = nullptr;  // template of the no-video notice
  // The controller's full-screen input blocker while the policy notice is up.
  engine::View* imgBlock = nullptr;
  DefinitionCard* definitionCard = nullptr;  // null: no definitions are shown
  // Keyboard focus frame over the level list's focused button (drawn above the list).
  engine::View* keyFocus = nullptr;
  // Where the member change screen and the calendar are made (the controller's own view
  // when unset).
  engine::View* screenParent = nullptr;

 private:
  MapManager* board_ = nullptr;
  void leaveContext();  // clears the context slots this controller holds
  engine::Routine LoadingRoutine();
  engine::Routine ChangeUILock();
  void takeLock();
  void fitNotice(engine::View* notice);
  void slideNotice(engine::View* notice);
  void slideX(engine::View* v, float x);
  float leftX(float offset) const;
  void openPointerLevel();
  void closeDimming(std::function<void()> then);
  // ui_controller_daily.cpp
  DailyPuzzleScreen* openDailyScreen(const daily::DailyResult* result);
  void checkDailyUnlock();
  void leaveStaleDaily();
  // ui_controller_keyboard.cpp
  // What comes above the screens takes the key first: the ad, the loading overlay, the
  // definition card, the settings rows, a reward popup, a tutorial's dialog.
  bool keyTakenAbove(engine::Key key);
  bool keyCommand(engine::Key key);   // Escape, Enter, Backspace, Space, Tab, the arrows
  void keyShortcut(engine::Key key);  // the letter shortcuts of the screens
  bool keyEscape();
  bool keyEnter();
  void keyDefinitions();
  void keyMoveFocus(int dx, int dy);
  std::vector<engine::View*> focusButtons() const;
  engine::View* focusedButton() const;
  void placeFocus();
  void clearFocus();

  bool loading_ = false;
  bool loaded_ = false;
  bool settingOpen_ = false;
  bool watchVideoOpen_ = false;
  engine::Routine CoinFlights(int count, int coinvalue, engine::Vec2 from, CoinFlight flight,
                              std::function<void()> callback);
  int focusIndex_ = -1;            // place of the keyboard focus among the level list's buttons
  unsigned saveNoticesShown_ = 0;  // one bit per kind of save problem already told
  // The highest "MaxLevel" seen, so that reaching the daily puzzle's level runs the day check.
  int maxLevelSeen_ = 0;
  engine::Vec3 progressDailyIn_{};  // where the butterfly bar rests when shown
};
