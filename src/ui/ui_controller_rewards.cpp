// The screen controller's reward popups: the free gift, the watch-video coins, the daily gift
// and its timer, the rate prompt; the coin flights that pay them; the store page.
#include <memory>
#include <string>
#include <utility>

#include "board/arc_flight.h"
#include "board/pool.h"
#include "engine/ease.h"
#include "engine/engine_context.h"
#include "engine/platform.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "game/sound_effect.h"
#include "ui/open_url.h"
#include "ui/popups/daily_gift_manager.h"
#include "ui/popups/popup_daily_gift.h"
#include "ui/popups/popup_free_gift.h"
#include "ui/popups/popup_motion.h"
#include "ui/popups/popup_no_video.h"
#include "ui/popups/popup_rate.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

namespace {

engine::PrefsStore& prefs() { return engine::current().prefs; }

// A null view or one without children gives null. The result is the part of a popup that the pop
// motion scales when no panel is named.
engine::View* firstChild(engine::View* v) {
  return v && v->childCount() > 0 ? v->child(0) : nullptr;
}

void popupOpenSound() {
  if (GameContext::current().sound) GameContext::current().sound->PopupOpenClose();
}

constexpr float kLayoutPerWorld = 192.0f;  // layout units in one world unit

}  // namespace

// --- Free gift -------------------------------------------------------------------------------

void UIController::OpenGiftFreePopup() {
  // The view's active flag is the open state here. It stays set until the closing motion ends, so
  // an open request during that motion is ignored.
  if (!popupFreeGift) return;
  engine::View* popup = popupFreeGift->view();
  if (popup->activeSelf()) return;
  popups::DimIn(groupPopup, groupPopupColorActive);
  popup->setAsLastSibling();
  popup->setActive(true);
  popupOpenSound();
  popups::PopIn(popupFreeGift->panel);
}

void UIController::CloseGiftFreePopup() {
  if (!popupFreeGift || !popupFreeGift->view()->activeSelf()) return;
  engine::View* popup = popupFreeGift->view();
  popups::DimOut(groupPopup);
  // The view is switched off in the callback, not here, so that the panel stays visible while it
  // shrinks.
  popups::PopOut(popupFreeGift->panel, [this, popup] {
    popup->setActive(false);
    if (groupPopup) groupPopup->setActive(false);
  });
}

// --- Watch-video coins -------------------------------------------------------------------------

void UIController::OpenWatchVideo() {
  // This popup has its own flag because its view stays active while closing. The flag tells open
  // from closing and lets the popup be opened again midway.
  if (!popupWatchVideo || watchVideoOpen_ || isChangeUI) return;
  watchVideoOpen_ = true;
  popups::DimIn(groupPopup, groupPopupColorActive);
  popupWatchVideo->setAsLastSibling();
  popupWatchVideo->setActive(true);
  popupOpenSound();
  popups::PopIn(firstChild(popupWatchVideo));
}

void UIController::BtnWatchVideoEarnCoin() {
  if (!watchVideoOpen_) return;
  // A paid video gives 5 coins worth 5 each, 25 in all. The exit runs when the last coin has
  // landed, and returns at once if the popup was already closed.
  GameAds::ShowReward(
      [this] {
        // The coins are the player's once the video paid, even if the popup closed meanwhile.
        RewardCoinAll(5, 5, [this] { BtnExitWatchVideo(); });
      },
      "PopupWatchVideo", "coin");
}

void UIController::BtnExitWatchVideo() {
  if (!watchVideoOpen_) return;
  // Cleared before the motion starts, so a second press does nothing and a reopening sets it again
  // for the callback below to notice.
  watchVideoOpen_ = false;
  popups::DimOut(groupPopup);
  popups::PopOut(firstChild(popupWatchVideo), [this] {
    if (watchVideoOpen_) return;  // opened again while closing
    if (popupWatchVideo) popupWatchVideo->setActive(false);
    if (groupPopup) groupPopup->setActive(false);
  });
}

// --- Coin flights ------------------------------------------------------------------------------

void UIController::RewardCoinAll(int count, int coinvalue, std::function<void()> callback) {
  Pool::Recycle(groupEffCoin);
  CoinFlight flight;
  // For five coins these values mean launches at 0, 0.1, 0.2, 0.3 and 0.4 s with 0.5 s of flight
  // each, so the last lands after about 0.9 s.
  flight.spread = 100;
  flight.bend = 5;
  flight.duration = 0.5f;
  flight.gap = 0.1f;
  // Without the coin layer the start point is zero, which goes unused: CoinFlights launches no
  // coin without that layer.
  const engine::Vec2 from = groupEffCoin ? groupEffCoin->worldPosition().xy() : engine::Vec2{};
  PayCoinsInFlights(count, coinvalue, from, flight, std::move(callback));
}

void UIController::PayCoinsInFlights(int count, int coinvalue, engine::Vec2 from, CoinFlight flight,
                                     std::function<void()> callback) {
  // Nothing to pay still counts as finished, so a caller that closes a popup in its callback is
  // not left waiting.
  if (count <= 0) {
    if (callback) callback();
    return;
  }
  // The whole reward is stored in one step; the label catches up coin by coin.
  const int32_t before = prefs().getInt("Coin", 0);
  // With a balance of 100 and 5 coins of 5, the store holds 125 from here on, however the flights
  // go. The old balance must be read first, so that the label can restart at 100.
  SetCoin(count * coinvalue);
  if (txtCoin) txtCoin->setText(std::to_string(before));
  startRoutine(CoinFlights(count, coinvalue, from, flight, std::move(callback)));
}

engine::Routine UIController::CoinFlights(int count, int coinvalue, engine::Vec2 from,
                                          CoinFlight flight, std::function<void()> callback) {
  // Value still in the air, shared by every copy of the landing callback because the last flights
  // end after this routine's loop. The label shows the stored balance minus this: with 125 stored
  // and 25 in the air, the landings show 105, 110, 115, 120 and 125. Coins gained or spent
  // meanwhile are included, since the balance is read afresh.
  auto inFlight = std::make_shared<int>(count * coinvalue);
  auto land = [this, inFlight, coinvalue] {
    *inFlight -= coinvalue;
    if (txtCoin) txtCoin->setText(std::to_string(prefs().getInt("Coin", 0) - *inFlight));
    if (GameContext::current().sound)
      GameContext::current().sound->PlaySoundEffect(SoundEffect::CollectibleArrives, 1.0f);
  };
  engine::View* target = CoinTarget();
  for (int i = 0; i < count; ++i) {
    const bool last = i + 1 == count;
    engine::View* coin =
        effCoin && groupEffCoin ? Pool::GetObjInPool(*effCoin, groupEffCoin) : nullptr;
    // A coin that cannot fly lands at once, so the label still reaches the full balance and the
    // last one still runs the callback.
    if (!coin || !target) {
      land();
      if (last && callback) callback();
      continue;
    }
    engine::Vec2 start = from;
    if (flight.spread > 0) {
      const auto s = static_cast<int>(flight.spread);
      // The spread is in layout units and positions are in world units: an offset of 96 becomes
      // 0.5, and a spread of 100 stays within about 0.52 on each axis.
      start.x += static_cast<float>(engine::current().random.range(-s, s)) / kLayoutPerWorld;
      start.y += static_cast<float>(engine::current().random.range(-s, s)) / kLayoutPerWorld;
    }
    // Coins are reused from the pool and may carry an earlier pulse, which ends at scale 0. Stop
    // it and restore the scale before showing the coin.
    engine::tween::kill(coin);
    coin->setScale(1.0f);
    coin->setActive(true);
    coin->setWorldPosition({start.x, start.y, 0});
    // The pulse takes 0.4 s whatever the flight duration is. Its target is the coin, so that the
    // kill above can find it on the next use.
    if (flight.pulse)
      engine::tween::sequence()
          .append(engine::tween::scale(coin, 1.2f, 0.3f).ease(engine::Ease::OutSine))
          .append(engine::tween::scale(coin, 0.0f, 0.1f).ease(engine::Ease::InSine))
          .setTarget(coin);
    // Only the last coin carries the callback. All flights take the same time and start in order,
    // so it runs after the others have landed.
    std::function<void()> done = last ? callback : std::function<void()>{};
    startRoutine(FollowArc(coin, start, target->worldPosition().xy(), flight.bend, flight.duration,
                           [coin, land, done] {
                             land();
                             coin->setActive(false);
                             if (done) done();
                           }));
    co_await engine::wait(flight.gap);
  }
}

// --- Daily gift --------------------------------------------------------------------------------

void UIController::ShowDailyGift() {
  if (!popupDailyGift || popupDailyGift->isOpen()) return;
  // The conditions are tested again inside, as the popup may have opened or gone by the time the
  // request is served.
  OpenWhenClear("DailyGift", [this] {
    if (popupDailyGift && !popupDailyGift->isOpen()) popupDailyGift->Open();
  });
}

void UIController::StartDailyGift() {
  // Only a stored "Tut1" of exactly 2 lets the timer start; a missing value reads as 0 and leaves
  // it off.
  if (!dailyGiftManager || prefs().getInt("Tut1", 0) != 2) return;
  engine::View* timer = dailyGiftManager->view();
  if (!timer->activeSelf()) timer->setActive(true);
}

// --- Rate prompt -------------------------------------------------------------------------------

void UIController::ShowRate() {
  if (prefs().getInt("Rate", 0) != 0) return;
  for (const auto& child : view()->children())
    if (child->getComponent<PopupRate>() && !child->isPendingDestroy()) return;  // one is up
  if (OverlayOpen()) {
    // The queued request calls ShowRate again instead of opening the prompt directly, so the
    // "Rate" value and the search for an existing prompt are checked afresh.
    overlays.request("Rate", [this] { ShowRate(); });
    return;
  }
  ShowPopupRate();
}

void UIController::ShowPopupRate() {
  if (!popupRate) return;
  popups::DimIn(groupPopup, groupPopupColorActive);
  // Beside the dimming layer, not under it, so the prompt keeps its own drawing order.
  engine::View* prompt = engine::View::instantiate(*popupRate, view());
  prompt->setAsLastSibling();
  auto* rate = prompt->getComponent<PopupRate>();
  engine::View* panel = rate && rate->panel ? rate->panel : firstChild(prompt);
  // Scaled to nothing before the prompt is activated, so it is not seen at full size before it
  // pops in.
  if (panel) panel->setScale(0.0f);
  prompt->setActive(true);
  popupOpenSound();
  popups::PopIn(panel);
}

// --- Keys ----------------------------------------------------------------------------------------

namespace {

// The newest live copy of a popup template on the canvas (rate prompt, no-video notice).
template <typename T>
T* liveCopy(const engine::View* canvas) {
  // The scan goes on to the end and keeps the last match, which is the newest because a new prompt
  // is made the last sibling. Closing, dying and inactive copies do not count.
  T* found = nullptr;
  for (const auto& child : canvas->children())
    if (auto* popup = child->getComponent<T>();
        popup && !popup->isClosing() && !child->isPendingDestroy() && child->activeSelf())
      found = popup;
  return found;
}

}  // namespace

// Tests the same five popups as CloseTopRewardPopup. Keep the two in step, or a popup could count
// as open with no way to close it there.
bool UIController::RewardPopupOpen() const {
  return liveCopy<PopupNoRewardAds>(view()) || liveCopy<PopupRate>(view()) ||
         (popupDailyGift && popupDailyGift->isOpen()) || watchVideoOpen_ ||
         (popupFreeGift && popupFreeGift->view()->activeSelf());
}

// Closes at most one popup per call, the first open one in this order, so stacked popups need one
// call each.
void UIController::CloseTopRewardPopup() {
  if (auto* notice = liveCopy<PopupNoRewardAds>(view())) {
    notice->BtnExitClick();
  } else if (auto* rate = liveCopy<PopupRate>(view())) {
    rate->BtnExitClick();
  } else if (popupDailyGift && popupDailyGift->isOpen()) {
    popupDailyGift->BtnCloseDailyGift();
  } else if (watchVideoOpen_) {
    BtnExitWatchVideo();
  } else if (popupFreeGift && popupFreeGift->view()->activeSelf()) {
    popupFreeGift->BtnCloseClick();
  }
}

void UIController::OpenStorePage() {
  // A configured address wins; an empty one falls back to an appstream link built from the
  // application id.
  OpenUrl(storePageUrl.empty() ? std::string("appstream://") + engine::kApplicationId
                               : storePageUrl);
}
