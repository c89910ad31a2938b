#include "ui/ui_controller.h"

#include <cstdint>

#include "board/map_manager.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "ui/sound_controller.h"
#include "ui/ui_game_screen.h"

UIController* UIController::Ins = nullptr;

namespace {

engine::PrefsStore& prefs() { return engine::PrefsStore::instance(); }

// Adds a signed delta to a stored integer. No clamping, on purpose: callers check the balance
// before spending. The sum wraps like a 32-bit register rather than overflowing.
int32_t addToKey(const char* key, int delta) {
  const auto sum = static_cast<uint32_t>(prefs().getInt(key, 0)) + static_cast<uint32_t>(delta);
  prefs().setInt(key, static_cast<int32_t>(sum));
  return static_cast<int32_t>(sum);
}

constexpr float kSlide = 0.5f;
constexpr engine::Vec3 kNoticeRest{0, 195, 0};

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

}  // namespace

UIController::UIController() = default;

UIController::~UIController() {
  if (Ins == this) Ins = nullptr;
}

void UIController::awake() { Ins = this; }

void UIController::onDestroy() {
  if (Ins == this) Ins = nullptr;
}

void UIController::start() {
  isChangeUI = false;
  SetCoin(0);
  SetSwitches();
  if (BonusWordWarning) BonusWordWarning->setLocalPosition(kNoticeRest);
  if (LetterWarning) LetterWarning->setLocalPosition(kNoticeRest);
  if (btnBackGame && posOutLeft) btnBackGame->setLocalPosition(posOutLeft->localPosition());
  if (!openLevelAtStart) return;
  if (SoundController::Ins) SoundController::Ins->PlayMusic(0, 0.5f, true);
  // Opened in the delayed-call phase, after every component of the scene has started.
  invoke("OpenPointerLevel", 0.0f, [this] { OpenPointerLevel(); });
}

void UIController::onKeyUp(engine::Key key) {
  if (key == engine::Key::Escape) BtnBackGameOnClick();
}

// --- Balance and stocks -------------------------------------------------------------------

void UIController::SetCoin(int coin) {
  const int32_t balance = addToKey("Coin", coin);
  if (txtCoin) txtCoin->setText(std::to_string(balance));
}

void UIController::SetHintRnd(int delta) { addToKey("HintRnd", delta); }
void UIController::SetHintChs(int delta) { addToKey("HintChs", delta); }
void UIController::SetRocket(int delta) { addToKey("Rocket", delta); }

// --- Notices --------------------------------------------------------------------------------

void UIController::slideNotice(engine::View* notice) {
  if (!notice) return;
  engine::tween::kill(notice);
  engine::tween::sequence()
      .append(engine::tween::moveLocal(notice, {0, 0, 0}, 0.3f))
      .appendInterval(2.0f)
      .append(engine::tween::moveLocal(notice, kNoticeRest, 0.3f))
      .setTarget(notice);
}

void UIController::ShowBonusWordWaring() { slideNotice(BonusWordWarning); }

void UIController::ShowLetterWaring(const std::string& str) {
  if (txtLetterWarning) txtLetterWarning->setText("No " + str + " letter words");
  slideNotice(LetterWarning);
}

// --- Slides -----------------------------------------------------------------------------------

void UIController::BtnBackGameMoveIn() {
  if (!btnBackGame || !posOutLeft) return;
  engine::tween::kill(btnBackGame);
  engine::tween::moveLocal(btnBackGame, posOutLeft->localPosition() + engine::Vec3{150, 0, 0},
                           kSlide);
}

void UIController::BtnBackGameMoveOut() {
  if (!btnBackGame || !posOutLeft) return;
  engine::tween::kill(btnBackGame);
  engine::tween::moveLocal(btnBackGame, posOutLeft->localPosition(), kSlide);
}

void UIController::ProgressDailyMoveIn() {
  if (!ProgressDaily || !posOutTop) return;
  engine::tween::kill(ProgressDaily);
  const engine::Vec3 top = posOutTop->localPosition();
  ProgressDaily->setLocalPosition(top + engine::Vec3{0, 100, 0});
  engine::tween::moveLocal(ProgressDaily, top + engine::Vec3{0, -141, 0}, kSlide);
}

void UIController::ProgressDailyMoveOut() {
  if (!ProgressDaily || !posOutTop) return;
  engine::tween::kill(ProgressDaily);
  engine::tween::moveLocal(ProgressDaily, posOutTop->localPosition() + engine::Vec3{0, 100, 0},
                           kSlide);
}

// --- Level flow -------------------------------------------------------------------------------

void UIController::OpenPointerLevel() {
  MapManager* board = MapManager::Ins;
  if (!board) {
    engine::log::error("ui: no board to open a level on");
    return;
  }
  cancelInvoke("OpenPointerLevel");
  // The board lives inside the game screen, so the screen is shown first and the level is
  // opened on a live board; the screen's opening then runs for the new level.
  if (gameScreen && !gameScreen->activeSelf()) gameScreen->setActive(true);
  board->isPlaying = true;
  board->LoadNewLevel();
  if (game) game->OnScreenShown();
}

void UIController::ShowComplete() {
  invoke("OpenPointerLevel", kNextLevelDelay, [this] { OpenPointerLevel(); });
}

void UIController::ShowMainAfterBack() { OpenPointerLevel(); }

engine::Routine UIController::ChangeUILock() {
  isChangeUI = true;
  co_await engine::wait(0.8f);
  isChangeUI = false;
}

void UIController::BtnBackGameOnClick() {
  MapManager* board = MapManager::Ins;
  if (!board || board->isChoosing || !board->isPlaying || isChangeUI) return;
  board->isPlaying = false;
  startRoutine(ChangeUILock());
  BtnScaleOnClick(btnBackGame, 0.8f, 0.6f, [this] {
    MapManager* b = MapManager::Ins;
    if (!b) return;
    b->isPlaying = false;
    b->ShowOffBackClick();
    if (game) {
      game->SetBtnWhenBackGame();
      game->BtnMoveOut();
      game->BtnBonusMoveOut();
    }
  });
}

void UIController::BtnSwapOnClick() {
  MapManager* board = MapManager::Ins;
  if (!board || !board->isPlaying || board->isChoosing || isSwap) return;
  board->SetCircleSwap();
}

void UIController::BtnScaleOnClick(engine::View* btn, float scaleNew, float scaleOld,
                                   std::function<void()> callback) {
  if (!btn) {
    if (callback) callback();
    return;
  }
  engine::tween::kill(btn);
  engine::tween::sequence()
      .append(engine::tween::scale(btn, scaleNew, 0.1f))
      .append(engine::tween::scale(btn, scaleOld, 0.1f))
      .appendCallback(std::move(callback))
      .setTarget(btn);
}

// --- Settings switches ------------------------------------------------------------------------

void UIController::SetSwitches() {
  const bool music = prefs().getInt("Music", 1) == 1;
  const bool sound = prefs().getInt("Sound", 1) == 1;
  setActive(musicOn, music);
  setActive(txtMusicOn, music);
  setActive(musicOff, !music);
  setActive(txtMusicOff, !music);
  setActive(soundOn, sound);
  setActive(txtSoundOn, sound);
  setActive(soundOff, !sound);
  setActive(txtSoundOff, !sound);
}

void UIController::BtnMusicPointerUp() {
  if (prefs().getInt("Music", 1) == 1) {
    prefs().setInt("Music", 0);
    if (SoundController::Ins) SoundController::Ins->StopBgMusic();
  } else {
    prefs().setInt("Music", 1);
    // Heard at once even when the game started with music off (and so silent).
    if (SoundController::Ins) {
      SoundController::Ins->backgound->setVolume(0.5f);
      SoundController::Ins->StartBgMusic();
    }
  }
  SetSwitches();
}

void UIController::BtnSoundPointerUp() {
  prefs().setInt("Sound", prefs().getInt("Sound", 1) == 1 ? 0 : 1);
  SetSwitches();
}

void UIController::BtnPointerDown(engine::Image* img) {
  if (img) img->color = engine::Color::white();
}

void UIController::BtnPointerUp(engine::Image* img) {
  if (img) img->color = engine::Color::white().withAlpha(0);
}
