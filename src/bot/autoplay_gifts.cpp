/*
 * Answers, claims or opens the game's reward popups, mostly by tapping their buttons. Nearly every
 * step goes through tapUntil, which repeats a tap until a condition shows that it worked or its
 * time is up. WatchGiftPopups loops without end beside the bot's play, while TakeFreeGift makes
 * one pass on a level; both record their results in GiftCounts. TakeFreeGift only starts the video
 * and relies on another routine to close it.
 */
#include "bot/autoplay_gifts.h"

#include <cmath>

#include "board/map_manager.h"
#include "bot/autoplay_boosters.h"
#include "engine/affine.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "ui/popups/popup_daily_gift.h"
#include "ui/popups/popup_free_gift.h"
#include "ui/popups/popup_no_video.h"
#include "ui/popups/popup_rate.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace autoplay {
namespace {

// A button a finger could press now: on screen, responding, grown in, no full-screen ad over it.
bool pressable(const engine::View* v) {
  if (!v || !v->activeInHierarchy() || !v->interactable() || GameAds::IsFullShowing()) return false;
  // Unlike the check of the same name in the booster code, a view without a Button component is
  // refused.
  const engine::Button* b = v->getComponent<engine::Button>();
  if (!b || !b->interactable) return false;
  const engine::Affine m = v->localToCanvas();
  // The length of a transformed unit vector is the view's scale on the canvas, its parents' scales
  // included. A popup still growing at 0.2 is refused, a button resting at 0.6 passes.
  const engine::Vec2 unit = m.apply({1, 0}) - m.apply({0, 0});
  return std::hypot(unit.x, unit.y) > 0.3f;
}

engine::View* findIn(engine::View* v, const char* path) { return v ? v->find(path) : nullptr; }

// The first copy of a popup component on the controller's canvas, not on its way out.
template <typename T>
T* shownCopy() {
  UIController* ui = UIController::Ins();
  if (!ui) return nullptr;
  // Only direct children of the controller's view are looked at. Copies that are closing or about
  // to be destroyed are passed over, so a caller's wait for "none shown" can end before the object
  // is gone.
  for (const auto& child : ui->view()->children())
    if (T* popup = child->getComponent<T>();
        popup && !child->isPendingDestroy() && !popup->isClosing() && child->activeInHierarchy())
      return popup;
  return nullptr;
}

PopupDailyGift* openDailyGift() {
  UIController* ui = UIController::Ins();
  PopupDailyGift* popup = ui ? ui->popupDailyGift : nullptr;
  return popup && popup->isOpen() ? popup : nullptr;
}

double now() { return engine::current().time.timeAsDouble(); }

// Taps `target()` once it is pressable, until `done` holds or `seconds` of game time pass.
engine::Routine tapUntil(std::function<engine::View*()> target, std::function<bool()> done,
                         double seconds) {
  // One deadline covers all the tries. Each try takes at least 0.55 s of pauses, so 10 s leaves
  // room for about 18 taps.
  const double giveUp = now() + seconds;
  while (!done() && now() < giveUp) {
    // done() is asked before target() here and below, so a target callback that reads a popup is
    // not called once done() reports that popup gone.
    co_await engine::until([&] { return done() || pressable(target()) || now() >= giveUp; });
    if (done() || now() >= giveUp) break;
    co_await engine::wait(0.25f);  // let the button settle from its pop
    // Both conditions are tested again because the popup may have closed or an ad come up while
    // the button settled.
    if (!done() && pressable(target())) co_await Tap(target());
    // Gives the tap time to show in done(); otherwise a second tap could land on whatever the
    // first one opened.
    co_await engine::wait(0.3f);
  }
}

}  // namespace

bool GiftPopupOpen() {
  UIController* ui = UIController::Ins();
  if (!ui) return false;
  // The free gift counts as open for as long as its view is active, its closing phase included.
  const bool freeGift = ui->popupFreeGift && ui->popupFreeGift->view()->activeSelf();
  return freeGift || openDailyGift() || ui->isWatchVideoOpen() || shownCopy<PopupRate>() ||
         shownCopy<PopupNoRewardAds>();
}

engine::Routine WatchGiftPopups(GiftCounts* counts) {
  // Never returns by itself. Each pass handles one popup and then looks afresh, so one that
  // outlasts its 10 s is simply tried again.
  for (;;) {
    co_await engine::until(
        [] { return openDailyGift() || shownCopy<PopupRate>() || shownCopy<PopupNoRewardAds>(); });
    // The notice comes first, then the rate prompt, then the daily gift, when several are up
    // together.
    if (PopupNoRewardAds* notice = shownCopy<PopupNoRewardAds>()) {
      co_await tapUntil([notice] { return notice->btnOk ? notice->btnOk->view() : nullptr; },
                        [] { return !shownCopy<PopupNoRewardAds>(); }, 10);
      continue;
    }
    if (PopupRate* rate = shownCopy<PopupRate>()) {
      co_await tapUntil([rate] { return rate->btnExit ? rate->btnExit->view() : nullptr; },
                        [] { return !shownCopy<PopupRate>(); }, 10);
      continue;
    }
    PopupDailyGift* gift = openDailyGift();
    if (!gift || gift->lstBox.empty()) continue;

    // The middle box, once the boxes have popped in; then the claim once it shows.
    engine::View* box = gift->lstBox[gift->lstBox.size() / 2];
    // Integer division picks the middle: index 1 of 3 boxes, index 2 of 4. The wait also ends if
    // the popup closes without a choice.
    co_await tapUntil([box] { return box; },
                      [gift] { return !gift->isOpen() || gift->hasChosen(); }, 10);
    co_await tapUntil([gift] { return gift->btnClaimDaily; }, [gift] { return !gift->isOpen(); },
                      10);
    if (!gift->isOpen()) ++counts->daily;
    // Holds the loop until the view is switched off, so the same popup is not taken up a second
    // time.
    co_await engine::until([gift] { return !gift->view()->activeSelf(); });
  }
}

engine::Routine TakeFreeGift(GiftCounts* counts, std::function<bool()> timedOut) {
  UIController* ui = UIController::Ins();
  UIGameScreen* game = GameContext::current().gameScreen;
  GameAds* ads = GameContext::current().ads;
  if (counts->freeTried || !ui || !ui->popupFreeGift || !game || !game->btnFreeGift || !ads)
    co_return;
  // Returns before freeTried is set, so a gift that is not on offer now can still be tried on a
  // later level.
  if (!pressable(game->btnFreeGift) || !ads->IsRewardAvailable(PopupFreeGift::kLocation, "", true))
    co_return;
  // Set before the first tap: an attempt that fails part way also uses up the run's single try.
  counts->freeTried = true;
  PopupFreeGift* popup = ui->popupFreeGift;
  engine::View* view = popup->view();
  co_await tapUntil([game] { return game->btnFreeGift; }, [view] { return view->activeSelf(); },
                    10);
  if (!view->activeSelf() || timedOut()) co_return;
  // The watch button; the ads watcher sees the video through and closes it.
  co_await tapUntil([popup] { return findIn(popup->groupInfo, "BtnVideo"); },
                    [popup] { return popup->unpaidGift().has_value() || GameAds::IsFullShowing(); },
                    10);
  // giveUp is computed once, when the lambda is made, so the limit stays 60 s of game time from
  // here. An unpaid gift is the sign that the video earned its reward.
  co_await engine::until(
      [popup, giveUp = now() + 60] { return popup->unpaidGift().has_value() || now() > giveUp; });
  if (popup->unpaidGift()) {
    co_await tapUntil([popup] { return findIn(popup->groupReward, "BtnClaim"); },
                      [popup] { return popup->isCollect; }, 10);
    if (popup->isCollect) ++counts->free;
  } else {
    // No gift came of the video, so the popup is closed by its own button and nothing is counted.
    co_await tapUntil([popup] { return findIn(popup->panel, "BtnClose"); },
                      [view] { return !view->activeSelf(); }, 10);
  }
  // Waits for the view to switch off, but for 10 s at most, so a popup that stays cannot hold up
  // the bot for good.
  co_await engine::until(
      [view, giveUp = now() + 10] { return !view->activeSelf() || now() > giveUp; });
}

engine::Routine ShowGiftPopup(GiftPopup popup, std::function<bool()> timedOut) {
  UIController* ui = UIController::Ins();
  if (!ui) co_return;
  switch (popup) {
    case GiftPopup::FreeGift: {
      MapManager* board = MapManager::Ins();
      co_await tapUntil([ui] { return ui->btnPlay; }, [board] { return board->isPlaying; }, 10);
      // isPlaying alone is not enough, as the map may still be loading.
      co_await engine::until(
          [board, timedOut] { return (board->isPlaying && board->isMapLoaded) || timedOut(); });
      co_await engine::wait(1.5f);  // the side buttons slide in
      UIGameScreen* game = GameContext::current().gameScreen;
      engine::View* view = ui->popupFreeGift ? ui->popupFreeGift->view() : nullptr;
      if (game && view)
        co_await tapUntil([game] { return game->btnFreeGift; },
                          [view] { return view->activeSelf(); }, 10);
      break;
    }
    case GiftPopup::WatchVideo:
    case GiftPopup::NoVideo:
      // Tapping the coin counter is what opens the watch-video popup; the no-video case needs it
      // underneath as well.
      co_await tapUntil([ui] { return ui->coinCounter; }, [ui] { return ui->isWatchVideoOpen(); },
                        10);
      if (popup == GiftPopup::NoVideo) {
        co_await engine::wait(0.6f);
        // Called directly, without a tap, once the popup below has had 0.6 s to appear.
        ui->ShowPopupNoRewardAds();
      }
      break;
    case GiftPopup::DailyGift:
      // The daily gift may have opened by itself already, and then it is left as it is.
      if (!openDailyGift()) ui->ShowDailyGift();
      break;
    case GiftPopup::Rate:
      ui->ShowRate();
      break;
  }
}

std::string GiftCountsText(const GiftCounts& counts) {
  return "gifts free " + std::to_string(counts.free) + " daily " + std::to_string(counts.daily);
}

}  // namespace autoplay
