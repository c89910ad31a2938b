#include "ui/popups/popup_daily_gift.h"

#include "engine/animator.h"
#include "engine/ease.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/sound_effect.h"
#include "ui/popups/daily_gift_manager.h"
#include "ui/popups/popup_motion.h"
#include "ui/rewards/met_boosters.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

void play(SoundEffect effect) {
  if (GameContext::current().sound) GameContext::current().sound->PlaySoundEffect(effect, 1.0f);
}

// A list shorter than lstBox gives null for the extra boxes, and callers skip that part.
template <typename T>
T* at(const std::vector<T*>& list, size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

}  // namespace

void PopupDailyGift::Open() {
  if (open_) return;
  open_ = true;
  choosing_ = false;
  drawn_ = false;
  stopAllRoutines();
  for (size_t i = 0; i < lstBox.size(); ++i) {
    engine::View* box = lstBox[i];
    engine::tween::kill(box);
    box->setScale(0.0f);
    box->setActive(false);
    if (i < lstPosBox.size()) box->setLocalPosition(lstPosBox[i]);
  }
  if (tip) tip->setActive(true);
  if (btnClaimDaily) btnClaimDaily->setActive(false);
  engine::current().prefs.setInt("FreeGift", 0);
  if (UIGameScreen* game = GameContext::current().gameScreen) game->CheckFreeGift();

  UIController* ui = UIController::Ins();
  if (ui) popups::DimIn(ui->groupPopup, ui->groupPopupColorActive);
  view()->setAsLastSibling();
  view()->setActive(true);
  if (GameContext::current().sound) GameContext::current().sound->PopupOpenClose();
  popups::PopIn(panel);
  startRoutine(ShowBox());
}

engine::Routine PopupDailyGift::ShowBox() {
  co_await engine::wait(0.35f);  // the panel's pop-in
  // choosing_ is tested before each box, so a choice made during the entrance keeps the remaining
  // boxes hidden. Boxes start 0.1 seconds apart and take 0.3 each, so their growth overlaps.
  for (size_t i = 0; i < lstBox.size() && !choosing_; ++i) {
    engine::View* box = lstBox[i];
    if (engine::Animator* anim = at(lstAnimBox, i)) anim->play("GiftBoxNormal");
    box->setScale(0.0f);
    box->setActive(true);
    if (i < lstPosBox.size()) box->setLocalPosition(lstPosBox[i]);
    engine::tween::scale(box, 1.4f, 0.3f).ease(engine::Ease::OutBack);
    co_await engine::wait(0.1f);
  }
}

void PopupDailyGift::ChooseBox(int id) {
  if (!open_ || choosing_ || id < 0 || static_cast<size_t>(id) >= lstBox.size()) return;
  choosing_ = true;
  for (size_t i = 0; i < lstBox.size(); ++i)
    if (static_cast<int>(i) != id) lstBox[i]->setActive(false);
  if (tip) tip->setActive(false);
  startRoutine(OpenBox(id));
}

engine::Routine PopupDailyGift::OpenBox(int id) {
  const auto i = static_cast<size_t>(id);
  engine::View* box = lstBox[i];
  box->setActive(true);
  engine::tween::kill(box);
  box->setScale(1.4f);
  engine::tween::moveLocal(box, {0, 0, 0}, 0.5f);
  co_await engine::wait(1.0f);

  play(SoundEffect::GiftBox);
  for (size_t k = 0; k < lstBox.size(); ++k) {
    if (k == i) continue;
    lstBox[k]->setActive(false);
    if (k < lstPosBox.size()) lstBox[k]->setLocalPosition(lstPosBox[k]);
    lstBox[k]->setScale(1.0f);
  }
  const rewards::DailyReward reward = rewards::ForMetBoosters(
      rewards::DrawDailyReward(), rewards::MetBoostersOf(engine::current().prefs));
  idDailyRwd = reward.kind;
  numDailyRwd = reward.amount;
  PayDrawnReward();
  if (engine::Image* img = at(lstImgBox, i);
      img && static_cast<size_t>(reward.kind) < lstDailyImgReward.size())
    img->picture = lstDailyImgReward[static_cast<size_t>(reward.kind)];
  if (engine::Text* txt = at(lstTxtBox, i)) txt->setText(reward.label());
  if (engine::Animator* anim = at(lstAnimBox, i)) anim->play("GiftBoxOpen");
  co_await engine::wait(kClaimDelay);
  ShowClaim();
}

void PopupDailyGift::PayDrawnReward() {
  drawn_ = true;
  UIController* ui = UIController::Ins();
  {
    // The reward and the claim's date go to the store together, the moment the box opens.
    engine::PrefsStore::Step step = engine::current().prefs.beginStep();
    if (ui) {
      if (idDailyRwd == 0) ui->SetCoin(numDailyRwd);
      if (idDailyRwd == 1) ui->SetHintRnd(numDailyRwd);
      if (idDailyRwd == 2) ui->SetHintChs(numDailyRwd);
    }
    if (DailyGiftManager* timer = ui ? ui->dailyGiftManager : nullptr) {
      timer->claimReward(numDailyRwd);
      timer->rewardClicked();
    }
  }
  if (idDailyRwd != 0)
    if (UIGameScreen* game = GameContext::current().gameScreen) game->CheckSupport();
}

void PopupDailyGift::ShowClaim() {
  if (open_ && drawn_ && btnClaimDaily) btnClaimDaily->setActive(true);
}

void PopupDailyGift::onEnable() {
  // Hidden and shown again while its box was open (the wait for the button went with it).
  ShowClaim();
}

void PopupDailyGift::BtnClaimDailyGift() {
  if (!open_ || !drawn_) return;
  drawn_ = false;
  play(SoundEffect::CoinBurst);
  close();
}

// Closing gives up a drawn reward and leaves the stored claim untouched, so no new wait starts.
void PopupDailyGift::BtnCloseDailyGift() {
  if (!open_) return;
  drawn_ = false;
  close();
}

void PopupDailyGift::close() {
  // Cleared at once, not when the animation ends, so Open works while the panel is still leaving;
  // the callback below then finds it true and leaves the popup visible.
  open_ = false;
  // Stops an OpenBox still waiting, which would otherwise draw a reward for a closed popup.
  stopAllRoutines();
  UIController* ui = UIController::Ins();
  engine::View* dim = ui ? ui->groupPopup : nullptr;
  popups::DimOut(dim);
  popups::PopOut(panel, [this, dim] {
    if (open_) return;  // opened again while closing
    view()->setActive(false);
    if (dim) dim->setActive(false);
  });
}
