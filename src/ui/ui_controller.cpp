// Start-up, navigation between the screens, the slides, notices, press effect and balance.
//   start-up         start, LoadingRoutine, ShowPolicy/HidePolicy
//   navigation       Play, back, level list, level complete, member change, daily area
//   slides           the settings, level-list and back buttons, the daily progress panel
//   small pieces     press effect, notices, balance and stocks, coin flights
#include "ui/ui_controller.h"

#include <algorithm>
#include <cstdint>

#include "board/arc_flight.h"
#include "board/map_manager.h"
#include "board/stored_wallet.h"
#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/sound_effect.h"
#include "ui/canvas_manager.h"
#include "ui/letterbox_match.h"
#include "ui/open_url.h"
#include "ui/sound_controller.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_game_screen.h"
#include "ui/ui_level_screen.h"
#include "ui/ui_main_screen.h"

UIController* UIController::Ins() { return GameContext::current().controller; }

MapManager* UIController::boardInPlay() const { return board_ ? board_ : MapManager::Ins(); }

namespace {

constexpr float kSlide = 0.5f;
constexpr float kProgressDailyRise = 420;  // the butterfly bar's way out, up past the top edge
constexpr engine::Vec3 kNoticeRest{0, 195, 0};
constexpr float kGameFadeIn = 0.3f;  // the game screen's background coming up
// On the desktop the software centre is the store: appstream:// plus the application id opens
// the game's page there.
constexpr const char* kStorePage = "appstream://";

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

void toBack(engine::View* v) {
  if (v) v->setAsFirstSibling();
}

// Shows a screen so that its opening runs now, also when it was still up.
void showAfresh(engine::View* v) {
  if (!v) return;
  if (v->activeSelf()) v->setActive(false);
  v->setActive(true);
}

}  // namespace

UIController::UIController() = default;

UIController::~UIController() { leaveContext(); }

// The screen controller is also the one the board reports to.
void UIController::awake() {
  GameContext& game = GameContext::current();
  game.controller = this;
  game.boardHost = this;
}

void UIController::leaveContext() {
  GameContext& game = GameContext::current();
  if (game.controller == this) game.controller = nullptr;
  if (game.boardHost == this) game.boardHost = nullptr;
}

void UIController::onDestroy() {
  leaveContext();
  if (CanvasManager::canvas() == view()) CanvasManager::canvas() = nullptr;
}

// --- Start-up ------------------------------------------------------------------------------

void UIController::start() {
  isChangeUI = false;
  for (engine::View* back : {btnBackLv, btnBackDailyPuz})
    if (back && posOutLeft) back->setLocalPosition(leftX(0), back->localPosition().y);
  if (btnBackGame && posOutLeft) btnBackGame->setLocalPosition(posOutLeft->localPosition());
  if (ProgressDaily) progressDailyIn_ = ProgressDaily->localPosition();
  maxLevelSeen_ = prefs().getInt("MaxLevel", 1);
  SetCoin(0);
  SetSwitches();
  if (prefs().getInt("Policy", 0) == 0)
    ShowPolicy();
  else
    startRoutine(LoadingRoutine());
  if (BonusWordWarning) BonusWordWarning->setLocalPosition(kNoticeRest);
  if (LetterWarning) LetterWarning->setLocalPosition(kNoticeRest);
  // The game screen is built shown, so the board wakes and starts with the scene; it goes
  // out of sight once every component of the first frame has started.
  invoke("HideGameScreen", 0.0f, [this] {
    const MapManager* board = boardInPlay();
    if (gameScreen && !(board && board->isPlaying)) gameScreen->setActive(false);
  });
}

void UIController::ShowPolicy() {
  setActive(imgBlock, true);
  setActive(PopupPolicy, true);
  // No bar stands still under the notice: it shows once loading starts with the accept.
  if (progressLoading) setActive(progressLoading->view()->parent(), false);
}

void UIController::HidePolicy() {
  // A second accept (a double click, Enter held) must not start a second loading.
  if (loading_ || loaded_) return;
  setActive(imgBlock, false);
  startRoutine(LoadingRoutine());
  setActive(PopupPolicy, false);
  prefs().setInt("Policy", 1);
  GameContext::current().consent().give();
}

engine::Routine UIController::LoadingRoutine() {
  loading_ = true;
  setActive(loadingScreen, true);
  MatchLetterbox(loadingScreen);
  // The landscape the loading screen gives way to (the main screen's, or the first level's),
  // read while the bar fills rather than in the frame that first shows it.
  if (engine::App* app = engine::current().app)
    app->prefetchPicture(UIMainScreen::PointerPicture());
  if (progressLoading) {
    engine::View* bar = progressLoading->view();
    setActive(bar->parent(), true);
    bar->setSize(0, kLoadingBarHeight);
    engine::tween::size(bar, {kLoadingBarWidth, kLoadingBarHeight}, kLoadingTime);
  }
  co_await engine::wait(1.0f);

  setActive(levelScreen, true);  // builds the level list
  co_await engine::wait(1.5f);

  if (GameContext::current().sound) GameContext::current().sound->PlayMusic(0, 0.5f, true);
  if (UILevelScreen* list = GameContext::current().levelScreen) {
    list->isFirtLoadDone = true;
    list->LoadGroupMaxFirst();
  }
  co_await engine::wait(0.5f);

  loading_ = false;
  loaded_ = true;
  if (prefs().getInt("Tut1", 0) == 2) {
    setActive(loadingScreen, false);
    setActive(topBar, true);
    StartDailyGift();
    setActive(mainScreen, true);
    MatchLetterbox(mainScreen);
  } else {
    // A new player goes straight into the first level: the loading screen gives way to it in
    // one frame (no press on a Play button nobody sees), and the main screen's buttons wait
    // out of sight instead of sliding away over the level.
    if (UILevelScreen* list = GameContext::current().levelScreen)
      if (list->panel) list->panel->color = list->clrOut;
    for (engine::View* b : {btnSetting, btnLevel})
      if (b) b->setLocalPosition(leftX(0), b->localPosition().y);
    setActive(topBar, true);
    if (MapManager* board = boardInPlay(); board && !board->isPlaying) {
      board->EnterPlay();
      PlayCallback();
    }
    co_await engine::wait(kGameFadeIn);  // the level's picture fades in under the loading screen
    setActive(loadingScreen, false);
  }
}

engine::Routine UIController::ChangeUILock() {
  isChangeUI = true;
  co_await engine::wait(kChangeUILock);
  isChangeUI = false;
}

void UIController::takeLock() {
  isChangeUI = true;  // at once, so a press in the same frame already finds it
  startRoutine(ChangeUILock());
}

// --- Main screen and game ------------------------------------------------------------------

void UIController::BtnPlayOnClick() {
  MapManager* board = boardInPlay();
  if (!board || board->isPlaying) return;
  BtnScaleOnClick(btnPlay, 1.0f, 0.8f, [this] { PlayCallback(); });
  board->EnterPlay();
}

void UIController::openPointerLevel() {
  MapManager* board = boardInPlay();
  if (!board) {
    engine::log::error("ui: no board to open a level on");
    return;
  }
  board->LoadNewLevel();
}

void UIController::PlayCallback() {
  openPointerLevel();
  LeaveMainForBoard();
}

void UIController::LeaveMainForBoard() {
  toBack(mainScreen);
  toBack(levelScreen);
  if (main)
    main->OffMain();
  else
    setActive(mainScreen, false);
  StartGamePlay();
  BtnSettingMoveOut();
  BtnLevelMoveOut();
}

void UIController::StartGamePlay() {
  // The level is open (or opening) from here on, whichever screen opened it.
  if (MapManager* board = boardInPlay()) board->EnterPlay();
  showAfresh(gameScreen);
}

void UIController::BtnBackGameOnClick() {
  MapManager* board = boardInPlay();
  if (!board || board->isChoosing || !board->isPlaying || isChangeUI) return;
  board->LeavePlay();
  takeLock();
  BtnScaleOnClick(btnBackGame, 0.8f, 0.6f, [this] {
    MapManager* b = boardInPlay();
    if (!b) return;
    b->LeavePlay();
    b->ShowOffBackClick();
    if (game) {
      game->SetBtnWhenBackGame();
      game->BtnMoveOut();
      game->BtnBonusMoveOut();
    }
    toBack(gameScreen);
    toBack(levelScreen);
  });
}

void UIController::ShowMainAfterBack() { ShowMain(); }

void UIController::ShowMain() {
  showAfresh(mainScreen);
  MatchLetterbox(mainScreen);
  BtnSettingMoveIn();
  BtnLevelMoveIn();
  // A new player meets the daily gift on the first return to the main screen.
  StartDailyGift();
}

// --- Level list ------------------------------------------------------------------------------

void UIController::BtnLvOnClick() {
  if (isSelectLevel || isChangeUI) return;
  takeLock();
  isSelectLevel = true;
  UILevelScreen* list = GameContext::current().levelScreen;
  setActive(levelScreen, true);
  if (list) setActive(list->scrollView, true);
  if (levelScreen) MatchLetterbox(levelScreen->find("Bg"));
  BtnScaleOnClick(btnLevel, 0.8f, 0.6f, [this] {
    toBack(mainScreen);
    if (main)
      main->OffMain();
    else
      setActive(mainScreen, false);
    if (UILevelScreen* l = GameContext::current().levelScreen) {
      if (l->panel) l->panel->color = engine::Color::clear();
      l->Open();
    }
    BtnBackMoveIn();
    BtnSettingMoveOut();
    BtnLevelMoveOut();
  });
}

void UIController::BtnBackLvOnClick() {
  if (!isSelectLevel || isChangeUI) return;
  takeLock();
  isSelectLevel = false;
  BtnScaleOnClick(btnBackLv, 0.8f, 0.6f, [this] {
    toBack(levelScreen);
    setActive(mainScreen, true);
    MatchLetterbox(mainScreen);
    if (UILevelScreen* l = GameContext::current().levelScreen) {
      l->FadePanelOut();
      setActive(l->scrollView, false);
    }
    BtnBackMoveOut();
    BtnSettingMoveIn();
    BtnLevelMoveIn();
  });
}

// --- Level complete ---------------------------------------------------------------------------

void UIController::ShowComplete() {
  setActive(completeScreen, true);
  if (completeScreen && completeScreen->childCount() > 0) {
    // Shown afresh, so its opening (the clip choice) runs for this level.
    engine::View* first = completeScreen->child(0);
    showAfresh(first);
  }
  setActive(gameScreen, false);
}

void UIController::BtnNextLevelOnClick() {
  MapManager* board = boardInPlay();
  if (!board || board->isPlaying) return;
  board->EnterPlay();
  GameAds::ShowFull("next", "complete", [this] {
    if (isClickNext) return;
    isClickNext = true;
    BtnScaleOnClick(btnNextLv, 1.2f, 1.0f, [this] {
      MapManager* b = boardInPlay();
      if (b && b->circle && b->circle->parent()) b->circle->parent()->setScale(1.0f);
      openPointerLevel();
      toBack(completeScreen);
      toBack(levelScreen);
      if (completeScreen1) completeScreen1->OffComplete();
      StartGamePlay();
      BtnSettingMoveOut();
    });
  });
}

void UIController::ShowChangeMemberScr() {
  if (!changeMemberScr) {
    engine::log::warning("ui: no member change screen to show");
    return;
  }
  engine::View* parent = screenParent ? screenParent : view();
  engine::View* screen = engine::View::instantiate(*changeMemberScr, parent);
  screen->setName("ChangeMemberScreen");
  screen->setAsLastSibling();
  screen->setActive(true);
}

void UIController::BtnMoregame() {
  OpenUrl(moreGamesUrl.empty() ? std::string(kStorePage) + engine::kApplicationId : moreGamesUrl);
}

// --- Slides -----------------------------------------------------------------------------------

float UIController::leftX(float offset) const {
  return (posOutLeft ? posOutLeft->localPosition().x : 0.0f) + offset;
}

// The settings, level-list and game back buttons slide along the left anchor's line; the
// level-list and daily back buttons keep their own height.
void UIController::slideX(engine::View* v, float x) {
  if (!v || !posOutLeft) return;
  engine::tween::kill(v);
  engine::Vec3 to = posOutLeft->localPosition();
  to.x = x;
  if (v == btnBackLv || v == btnBackDailyPuz) {
    to.y = v->localPosition().y;
    to.z = v->localPosition().z;
  }
  engine::tween::moveLocal(v, to, kSlide);
}

void UIController::BtnSettingMoveIn() { slideX(btnSetting, leftX(138)); }
void UIController::BtnSettingMoveOut() { slideX(btnSetting, leftX(0)); }
void UIController::BtnLevelMoveIn() { slideX(btnLevel, leftX(250)); }
void UIController::BtnLevelMoveOut() { slideX(btnLevel, leftX(0)); }
void UIController::BtnBackMoveIn() { slideX(btnBackLv, leftX(130)); }
void UIController::BtnBackMoveOut() { slideX(btnBackLv, leftX(0)); }
void UIController::BtnBackGameMoveIn() { slideX(btnBackGame, leftX(150)); }
void UIController::BtnBackGameMoveOut() { slideX(btnBackGame, leftX(0)); }
void UIController::BtnBackDailyMoveIn() { slideX(btnBackDailyPuz, leftX(130)); }
void UIController::BtnBackDailyMoveOut() { slideX(btnBackDailyPuz, leftX(0)); }

// The butterfly bar rests where the scene put it, below the top bar, and slides in from
// above the screen's top edge.
void UIController::ProgressDailyMoveIn() {
  if (!ProgressDaily) return;
  engine::tween::kill(ProgressDaily);
  ProgressDaily->setLocalPosition(progressDailyIn_ + engine::Vec3{0, kProgressDailyRise, 0});
  engine::tween::moveLocal(ProgressDaily, progressDailyIn_, kSlide);
}

void UIController::ProgressDailyMoveOut() {
  if (!ProgressDaily) return;
  engine::tween::kill(ProgressDaily);
  engine::tween::moveLocal(ProgressDaily, progressDailyIn_ + engine::Vec3{0, kProgressDailyRise, 0},
                           kSlide);
}

// --- Press effect and highlight ---------------------------------------------------------------

void UIController::BtnScaleOnClick(engine::View* btn, float scaleNew, float scaleOld,
                                   std::function<void()> callback) {
  if (!btn) {
    if (callback) callback();
    return;
  }
  engine::tween::kill(btn);
  auto seq = engine::tween::sequence();
  seq.append(engine::tween::scale(btn, scaleNew, 0.1f))
      .append(engine::tween::scale(btn, scaleOld, 0.1f))
      .setTarget(btn);
  if (callback) seq.appendCallback(std::move(callback));
}

void UIController::BtnPointerDown(engine::Image* img) {
  if (img) img->color = engine::Color::white();
}

void UIController::BtnPointerUp(engine::Image* img) {
  if (img) img->color = engine::Color::white().withAlpha(0);
}

// --- Notices ----------------------------------------------------------------------------------

// The pill takes the width of its text (an estimate from the bold face's average advance),
// within the room the top bar leaves between the back arrow and the coin counter.
void UIController::fitNotice(engine::View* notice) {
  auto* label = notice->getComponentInChildren<engine::Text>(true);
  if (!label) return;
  constexpr float kAdvance = 0.64f, kPadding = 56, kMinWidth = 280, kMaxWidth = 580;
  const float textWidth =
      static_cast<float>(label->plainText().size()) * label->fontSize * kAdvance;
  const float width = std::clamp(textWidth + kPadding, kMinWidth, kMaxWidth);
  notice->setSize(width, notice->size().y);
  label->view()->setSize(width - kPadding / 2, label->view()->size().y);
}

void UIController::slideNotice(engine::View* notice) {
  if (!notice) return;
  fitNotice(notice);
  engine::tween::kill(notice);
  engine::tween::sequence()
      .append(engine::tween::moveLocal(notice, {0, 0, 0}, 0.3f))
      .appendInterval(2.0f)
      .append(engine::tween::moveLocal(notice, kNoticeRest, 0.3f))
      .setTarget(notice);
}

void UIController::ShowBonusWordWarning() { slideNotice(BonusWordWarning); }

void UIController::ShowLetterWarning(const std::string& str) {
  if (txtLetterWarning) txtLetterWarning->setText("No " + str + " letter words");
  slideNotice(LetterWarning);
}

// --- Balance, stocks and coin flights ---------------------------------------------------------

model::Wallet UIController::StoredWallet() const { return ::StoredWallet(prefs()); }

void UIController::SetCoin(int coin) {
  const int32_t balance = model::Earn(StoredWallet(), coin).coins;
  prefs().setInt("Coin", balance);
  if (txtCoin) txtCoin->setText(std::to_string(balance));
}

namespace {

void storeStock(const model::Wallet& wallet, model::Booster booster) {
  prefs().setInt(model::StockKey(booster), wallet.stock(booster));
}

}  // namespace

void UIController::SetHintRnd(int delta) {
  storeStock(model::AddStock(StoredWallet(), model::Booster::Hint, delta), model::Booster::Hint);
}
void UIController::SetHintChs(int delta) {
  storeStock(model::AddStock(StoredWallet(), model::Booster::Bullseye, delta),
             model::Booster::Bullseye);
}
void UIController::SetRocket(int delta) {
  storeStock(model::AddStock(StoredWallet(), model::Booster::Rocket, delta),
             model::Booster::Rocket);
}

void UIController::FollowArcCoin(engine::View* mover, float startX, float startY, float endX,
                                 float endY, float radius, float duration, int coinvalue,
                                 std::function<void()> callback) {
  if (!mover) return;
  startRoutine(FollowArc(mover, {startX, startY}, {endX, endY}, radius, duration,
                         [this, mover, coinvalue, cb = std::move(callback)] {
                           SetCoin(coinvalue);
                           PlaySound(SoundEffect::CollectibleArrives);
                           mover->setActive(false);
                           if (cb) cb();
                         }));
}

// --- Boosters ----------------------------------------------------------------------------------

void UIController::BtnSwapOnClick() {
  MapManager* board = boardInPlay();
  if (!board || !board->isPlaying || board->isChoosing || isSwap) return;
  board->SetCircleSwap();
}

// --- Frame ---------------------------------------------------------------------------------------

void UIController::update() {
  CheckSaveProblem();
  if (!overlays.empty()) overlays.update(OverlayOpen());
  // A developer's shortcut to look at the no-video notice; never on for players, since typing
  // an N on the wheel would open it.
  if (devNoVideoShortcut && engine::current().input.keyReleased(engine::Key::N))
    ShowPopupNoRewardAds();
  if (focusIndex_ >= 0) {
    if (isSelectLevel)
      placeFocus();  // the list scrolls and unfolds under the frame
    else
      clearFocus();
  }
}
