#include "ui/popups/popup_free_gift.h"

#include <string>

#include "engine/ease.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "ui/rewards/free_gift_table.h"
#include "ui/rewards/met_boosters.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

engine::PrefsStore& prefs() { return engine::current().prefs; }

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

// 0 → 1.2 over 0.25 s (OutSine), then → 1 over 0.15 s (InSine), after `delay`.
void grow(engine::View* v, float delay) {
  // The caller sets the starting scale, which is 0 in both uses here. Naming the view as the
  // target lets kill(v) stop the whole sequence.
  engine::tween::sequence()
      .appendInterval(delay)
      .append(engine::tween::scale(v, 1.2f, 0.25f).ease(engine::Ease::OutSine))
      .append(engine::tween::scale(v, 1.0f, 0.15f).ease(engine::Ease::InSine))
      .setTarget(v);
}

}  // namespace

// A missing count reads as 0, so before the first video the full limit is open.
bool PopupFreeGift::videosLeft() {
  return prefs().getInt("FreeGift", 0) < UIGameScreen::kFreeGiftLimit;
}

void PopupFreeGift::onEnable() {
  setActive(groupInfo, true);
  setActive(groupReward, false);
  setActive(groupRand, false);
  setActive(btnClose, true);
  rand = 0;
  unpaid_.reset();
  setActive(btnWatchAgain, true);
  setActive(thank, false);
  isCollect = false;
}

void PopupFreeGift::BtnVideoClick() { ShowVideo(); }

void PopupFreeGift::ShowVideo() { requestVideo(false); }

void PopupFreeGift::ShowVideoAgain() { requestVideo(true); }

void PopupFreeGift::requestVideo(bool again) {
  if (!videosLeft()) return;
  const int draw = rewards::FreeGiftDrawForMetBoosters(
      engine::current().random.range(0, rewards::kFreeGiftDraws), rewards::MetBoostersOf(prefs()));
  rand = draw;
  const std::string item(rewards::FreeGiftFor(draw).item);
  std::weak_ptr<int> alive = alive_;
  GameAds::ShowReward(
      [this, alive, draw, again] {
        if (alive.expired()) return;
        if (!view()->activeInHierarchy()) {
          // The popup went while the video ran: the video still counts and its gift is paid.
          engine::PrefsStore::Step step = prefs().beginStep();
          prefs().addInt("FreeGift", 1);
          payGift(draw, false);
          return;
        }
        if (again)
          CallBackVideoAgain(draw);
        else
          CallBackVideo(draw);
      },
      kLocation, item);
}

void PopupFreeGift::CallBackVideo(int draw) {
  if (unpaid_) {  // a second video of the info view (a double tap): as watch-again
    CallBackVideoAgain(draw);
    return;
  }
  isCollect = false;
  // Set again because a later request may have overwritten rand while this video ran.
  rand = draw;
  unpaid_ = draw;
  const int watched = prefs().addInt("FreeGift", 1);
  // The count already includes this video. At the limit its gift is still shown, with the thanks
  // in place of the watch-again button.
  if (watched >= UIGameScreen::kFreeGiftLimit) {
    setActive(btnWatchAgain, false);
    setActive(thank, true);
  }
  setActive(groupInfo, false);
  setActive(groupReward, true);
  if (groupReward) {
    engine::tween::kill(groupReward);
    groupReward->setScale(0.0f);
    grow(groupReward, 0.0f);
  }
  showGift(draw);
}

void PopupFreeGift::CallBackVideoAgain(int draw) {
  isCollect = false;
  {
    // The gift that was on view is paid, the new one takes its place and the video counts,
    // all in one step.
    engine::PrefsStore::Step step = prefs().beginStep();
    // Paid before it is replaced: unpaid_ holds a single draw, so assigning first would lose the
    // gift on view.
    if (unpaid_) payGift(*unpaid_, false);
    unpaid_ = draw;
    rand = draw;
    prefs().addInt("FreeGift", 1);
  }
  if (!videosLeft()) {
    setActive(btnWatchAgain, false);
    setActive(thank, true);
  }
  if (groupReward) {
    engine::View* reward = groupReward;
    engine::tween::kill(reward);
    // The old gift stays for 0.8 s and shrinks for 0.25 s, so text and picture change at 1.05 s,
    // unseen at scale 0. The new one starts to grow at 1.25 s and rests at scale 1 at 1.65 s.
    engine::tween::sequence()
        .appendInterval(0.8f)
        .append(engine::tween::scale(reward, 0.0f, 0.25f).ease(engine::Ease::OutSine))
        .appendCallback([this, draw] { showGift(draw); })
        .appendInterval(0.2f)
        .append(engine::tween::scale(reward, 1.2f, 0.25f).ease(engine::Ease::OutSine))
        .append(engine::tween::scale(reward, 1.0f, 0.15f).ease(engine::Ease::InSine))
        .setTarget(reward);
  } else {
    showGift(draw);
  }
}

void PopupFreeGift::BtnCloseWatchAgainClick() {
  if (isCollect) return;
  // Stays set until the popup is enabled again or a video pays out, so a second tap while the
  // coins fly does nothing.
  isCollect = true;
  if (!unpaid_) {
    closeAndRefresh();
    return;
  }
  const int draw = *unpaid_;
  // Emptied before paying, so no later path can pay this draw again.
  unpaid_.reset();
  payGift(draw, true);
}

void PopupFreeGift::BtnWatchAgainClick() {
  if (isCollect) return;
  isCollect = true;
  ShowVideoAgain();
  // Released whether or not a video came, so the buttons keep working when there is none.
  isCollect = false;
}

void PopupFreeGift::Reward() {
  if (isCollect) return;
  if (unpaid_) {
    const int draw = *unpaid_;
    // With unpaid_ empty, the next video takes the first-video path in CallBackVideo.
    unpaid_.reset();
    payGift(draw, false);
  }
  ShowVideo();
}

void PopupFreeGift::BtnCloseClick() {
  unpaid_.reset();  // the plain close gives the gift up
  if (UIController* ui = UIController::Ins()) ui->CloseGiftFreePopup();
}

void PopupFreeGift::BtnInfoRandOnClick() {
  if (!groupRand) return;
  groupRand->setActive(true);
  setActive(btnClose, false);  // one close button at a time: the sheet's own
  engine::View* info = groupRand->childCount() > 0 ? groupRand->child(0) : groupRand;
  engine::tween::kill(info);
  info->setScale(0.0f);
  grow(info, 0.0f);
}

void PopupFreeGift::BtnCloseInfoRandOnClick() {
  if (!groupRand) return;
  engine::View* info = groupRand->childCount() > 0 ? groupRand->child(0) : groupRand;
  engine::tween::kill(info);
  engine::tween::scale(info, 0.0f, 0.25f).ease(engine::Ease::InSine).onComplete([this] {
    groupRand->setActive(false);
    setActive(btnClose, true);
  });
}

void PopupFreeGift::CheckFreeGift() {
  if (!videosLeft()) closeAndRefresh();
}

void PopupFreeGift::showGift(int draw) {
  const rewards::FreeGift& gift = rewards::FreeGiftFor(draw);
  if (txtReward) txtReward->setText(std::string(gift.text));
  setActive(imgRewardCoin, gift.kind == rewards::FreeGiftKind::Coin);
  setActive(imgRewardHint, gift.kind == rewards::FreeGiftKind::Hint);
  setActive(imgRewardRocket, gift.kind == rewards::FreeGiftKind::Rocket);
  setActive(imgRewardBulleye, gift.kind == rewards::FreeGiftKind::Bullseye);
}

void PopupFreeGift::payGift(int draw, bool closeAfter) {
  const rewards::FreeGift& gift = rewards::FreeGiftFor(draw);
  UIController* ui = UIController::Ins();
  if (!ui) return;
  switch (gift.kind) {
    case rewards::FreeGiftKind::Coin: {
      const engine::Vec2 from = (panel ? panel : view())->worldPosition().xy();
      std::function<void()> done;
      if (closeAfter) done = [this] { closeAndRefresh(); };
      UIController::CoinFlight flight;
      flight.pulse = true;
      ui->PayCoinsInFlights(rewards::kFreeGiftFlights, gift.coinPerFlight, from, flight,
                            std::move(done));
      return;
    }
    case rewards::FreeGiftKind::Hint:
      ui->SetHintRnd(1);
      break;
    case rewards::FreeGiftKind::Rocket:
      ui->SetRocket(1);
      break;
    case rewards::FreeGiftKind::Bullseye:
      ui->SetHintChs(1);
      break;
  }
  if (UIGameScreen* game = GameContext::current().gameScreen) game->CheckSupport();
  if (closeAfter) closeAndRefresh();
}

void PopupFreeGift::closeAndRefresh() {
  if (UIController* ui = UIController::Ins()) ui->CloseGiftFreePopup();
  if (UIGameScreen* game = GameContext::current().gameScreen) game->CheckFreeGift();
}
