// The level complete screen: its set-up when shown, the clip events, the bonus-word coins,
// the gift box and Collect.
#include "ui/ui_complete_screen.h"

#include <algorithm>

#include "board/arc_flight.h"
#include "board/map_manager.h"
#include "board/model/economy.h"
#include "board/pool.h"
#include "content/level_map_manager.h"
#include "engine/animator.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/prefs_store.h"
#include "engine/saturating.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/sound_effect.h"
#include "ui/coin_shower.h"
#include "ui/label_fit.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

namespace {

// The largest sizes of the banner's and the Next button's level labels, as the scene builds
// them; longer numbers shrink from there.
constexpr float kBannerFontSize = 70;
constexpr float kNextFontSize = 54;

// Scene labels are plain pointers that may be unset; a null one is skipped, so callers need no
// check of their own.
void setText(engine::Text* t, const std::string& s) {
  if (t) t->setText(s);
}

// The image of child `index` of a button, made fully transparent (the clips fade it in).
void clearChildImage(engine::View* button, size_t index) {
  // Asks the count before taking the child, so a button with fewer children is left as it is.
  if (!button || button->childCount() <= index) return;
  if (auto* img = button->child(index)->getComponent<engine::Image>()) img->color.a = 0;
}

// Cuts a trailing ".jpg": "lake.jpg" becomes "lake". The match is on exact case, so "lake.JPG" and
// names without the ending come back unchanged.
std::string pictureKey(const std::string& file) {
  constexpr std::string_view kExt = ".jpg";
  // The length test must come first: the sizes are unsigned, so the subtraction would wrap round
  // for a name shorter than the ending.
  if (file.size() >= kExt.size() && file.compare(file.size() - kExt.size(), kExt.size(), kExt) == 0)
    return file.substr(0, file.size() - kExt.size());
  return file;
}

}  // namespace

UICompleteScreen::UICompleteScreen() = default;
UICompleteScreen::~UICompleteScreen() = default;

// --- Rules ------------------------------------------------------------------------------------

UICompleteScreen::Reward UICompleteScreen::RewardFor(int shown) {
  // Coins leave the switch through break and share the return below, which is also the result for
  // a kind that has no case here.
  switch (model::MemberEndGift(shown).kind) {
    case model::MemberGift::Kind::Bullseye:
      return Reward::Bullseye;
    case model::MemberGift::Kind::Rocket:
      return Reward::Rocket;
    case model::MemberGift::Kind::Coins:
      break;
  }
  return Reward::Coins;
}

// The amounts are fixed text. "+25 Coin" has to be kept equal to kShowerCoins by hand, since that
// is the number ShowGiftBox holds back from the balance label.
const char* UICompleteScreen::RewardText(Reward reward) {
  switch (reward) {
    case Reward::Bullseye:
      return "+2 Bullseye";
    case Reward::Rocket:
      return "+1 Rocket";
    case Reward::Coins:
      break;
  }
  return "+25 Coin";
}

// A replay outranks the end of a member: replaying a member's last level plays "Result_Replay" and
// never the gift box clip.
const char* UICompleteScreen::ClipFor(bool firstTimePass, bool memberEnd) {
  if (!firstTimePass) return "Result_Replay";
  return memberEnd ? "Result_Open_GiftBox" : "Result_Normal";
}

// --- Shown --------------------------------------------------------------------------------------

void UICompleteScreen::ShowAnswerDefinitions() {
  if (UIController* ui = controller()) ui->ShowDefinitions(answers);
}

// Sets defaults first, then overwrites them from the board and the catalogue. Without either, the
// progress label still has a usable "0/1" instead of values left over from the last showing.
void UICompleteScreen::ReadCompletedLevel() {
  const MapManager* board = boardInPlay();
  int group = 0, member = 1;
  bool replay = false;
  levelShow = 1;
  levelDone = brillCollect = numBonusWords = 0;
  answers.clear();
  if (board) {
    for (const InfoWord& w : board->play().answers()) answers.push_back(w.word);
    group = board->groupDone;
    member = board->memberDone;
    levelDone = board->levelDone;
    levelShow = board->levelShow;
    replay = board->isLvPassed;
    brillCollect = std::max(board->play().brilliance(), 0);
    numBonusWords = static_cast<int>(board->play().bonusWords().size());
  }
  memberName.clear();
  levelCount = 1;
  std::string picture;
  if (const LevelMapManager* catalogue = LevelMapManager::Ins) {
    const auto& groups = catalogue->lstGroupLv;
    // Groups count from 0 but members from 1, so member 1 reads lstMember[0]. Both ranges are
    // tested before indexing.
    if (group >= 0 && group < static_cast<int>(groups.size()) && member >= 1 &&
        member <= static_cast<int>(groups[group].lstMember.size())) {
      const LevelMember& m = groups[group].lstMember[member - 1];
      memberName = m.a;
      // Kept at 1 or more because ShowProgress and FillProgress divide by it.
      levelCount = std::max(m.lc, 1);
      picture = pictureKey(m.d);
      const engine::Color theme = catalogue->GetColor(groups[group].c);
      for (engine::Image* img : lstTint)
        if (img) img->color = theme.withAlpha(img->color.a);
    }
  }
  if (bg) bg->picture = "bg/" + picture;
  const int maxLevel = engine::current().prefs.getInt("MaxLevel", 1);
  // Expects MaxLevel to be raised already: finishing level 12 for the first time leaves 13, which
  // is 12 + 1. An older level 5 fails the test, as 6 is not 13. Replaying level 12 itself would
  // still match, so the board's replay flag has to rule it out.
  isFirstPass = maxLevel == levelShow + 1 && !replay;
  // levelDone counts from 0: in a member of 5 levels the last one has levelDone 4, and 4 + 1
  // equals 5.
  isMemberEnd = levelDone + 1 == levelCount;
}

// Sets label and bar at once, without a tween; done 3 of 5 gives "3/5" and a fill of 0.6. The
// casts matter, as whole-number division would give 0 until the bar is full.
void UICompleteScreen::ShowProgress(int done) {
  setText(txtProgress, memberName + " " + std::to_string(done) + "/" + std::to_string(levelCount));
  if (progress) progress->fillAmount = static_cast<float>(done) / static_cast<float>(levelCount);
}

// ReadCompletedLevel has to run before the Show methods and ClipFor, which all work from the
// fields it fills. The clip starts last, so its events find the screen already set up.
void UICompleteScreen::onEnable() {
  // Drops delayed calls of an earlier showing; a SetOff still waiting would hide the screen that
  // has just come up.
  cancelInvoke();
  isClickCollect = false;
  // UIController ignores further Next presses while this is true, so it is lowered for each
  // showing.
  if (controller()) controller()->isClickNext = false;
  clearChildImage(btnNext, 1);
  clearChildImage(btnCollect, 2);
  ReadCompletedLevel();

  if (anim) anim->play("GiftBoxNormal");
  if (effBtnNext) {
    effBtnNext->clear();
    effBtnNext->view()->setActive(false);
  }

  ShowBonusWidget();
  ShowFigures();
  ShowGiftBox();
  if (animScreen) {
    // BonusWord and OpenGiftBoxt stop the animator with speed 0, and the screen can be hidden
    // during such a pause.
    animScreen->speed = 1;
    animScreen->play(ClipFor(isFirstPass, isMemberEnd));
  }
}

void UICompleteScreen::ShowBonusWidget() {
  if (bonusWords) {
    engine::tween::kill(bonusWords);
    const bool show = numBonusWords > 0 && isFirstPass;
    bonusWords->setActive(show);
    if (show) {
      setText(txtBonusWords, std::to_string(numBonusWords));
      const engine::Vec3 p = bonusWords->localPosition();
      // BonusWidgetOut leaves the widget at posLeftOut, so its x is put back here; height and
      // depth stay its own.
      bonusWords->setLocalPosition({posLeftIn ? posLeftIn->localPosition().x : p.x, p.y, p.z});
      bonusWords->setScale(1.0f);
    }
  }
}

void UICompleteScreen::ShowFigures() {
  const int total = engine::current().prefs.getInt("Brilliance", 0);
  // The stored total already includes this level. With 140 stored and 6 earned the label starts at
  // 134, and NumberBrilliance counts it up to 140.
  brillianceShown_ = total - brillCollect;
  setText(txtBrilliance, std::to_string(brillianceShown_));
  setText(txtLevelComplete, "LEVEL " + std::to_string(levelShow) + " COMPLETE");
  setText(txtLevelNext, "LEVEL " + std::to_string(levelShow));
  FitToWidth(txtLevelComplete, kBannerFontSize);
  FitToWidth(txtLevelNext, kNextFontSize);

  if (progress) engine::tween::kill(progress);
  // The bar starts without the level just completed; FillProgress adds that one during the clip.
  ShowProgress(levelDone);
  if (progressBar) {
    engine::tween::kill(progressBar);
    progressBar->setScale(1.0f);
    progressBar->setActive(false);
  }
}

void UICompleteScreen::ShowGiftBox() {
  const Reward reward = RewardFor(levelShow);
  // The gift's coins are in the balance already; the label gets them when the shower lands.
  giftCoinsOwed_ = isFirstPass && isMemberEnd && reward == Reward::Coins ? kShowerCoins : 0;
  // ShowBalance takes off giftCoinsOwed_ by itself, so only the bonus words are passed. With 1000
  // stored and 3 bonus words the label reads 1000 - 3 - 25 = 972.
  if (giftCoinsOwed_ > 0) ShowBalance(isFirstPass ? numBonusWords : 0);
  if (imgReward)
    imgReward->picture = reward == Reward::Bullseye ? imgBulleyes
                         : reward == Reward::Rocket ? imgRocket
                                                    : imgCoin;
  setText(txtReward, RewardText(reward));
  if (lstObj.size() > kGiftBox && lstObj[kGiftBox] && groupProgress) {
    engine::View* box = lstObj[kGiftBox];
    engine::tween::kill(box);
    // OpenGiftBoxt hangs the box directly under the screen, so it goes back into its group before
    // it is placed.
    box->setParent(groupProgress, false);
    box->setActive(true);
    box->setScale(1.0f);
    if (posGiftBox) box->setLocalPosition(posGiftBox->localPosition());
  }
}

void UICompleteScreen::onDisable() {
  // Hiding stops the flights; the label shows the whole balance they were counting into.
  if (bonusOwed_ > 0 || giftCoinsOwed_ > 0) {
    // Cleared before the call, because ShowBalance would otherwise still show 25 coins too few.
    giftCoinsOwed_ = 0;
    ShowBalance(0);
  }
  bonusOwed_ = 0;
}

void UICompleteScreen::ShowBalance(int stillFlying) {
  // The bonus words' coins and the gift box were paid with the level's outcome; the label
  // counts them in as they land.
  UIController* ui = UIController::Ins();
  // Only the label changes here; the stored "Coin" is read and never written.
  if (!ui || !ui->txtCoin) return;
  const int32_t balance = engine::current().prefs.getInt("Coin", 0);
  ui->txtCoin->setText(
      std::to_string(engine::saturatingSub(balance, stillFlying + giftCoinsOwed_)));
}

void UICompleteScreen::OffComplete() {
  invoke("SetOff", 0.3f, [this] { SetOff(); });
}

void UICompleteScreen::SetOff() {
  if (engine::View* root = view()->parent()) root->setActive(false);
}

// --- Clip events ----------------------------------------------------------------------------

void UICompleteScreen::FillProgress() {
  // The label jumps to the new count while the bar takes 0.5 s. ShowProgress is not used because
  // it would set the fill at once.
  setText(txtProgress,
          memberName + " " + std::to_string(levelDone + 1) + "/" + std::to_string(levelCount));
  PlaySound(SoundEffect::ProgressFill);
  if (progress) {
    engine::tween::kill(progress);
    engine::tween::fillAmount(
        progress, static_cast<float>(levelDone + 1) / static_cast<float>(levelCount), 0.5f);
  }
}

void UICompleteScreen::NumberBrilliance() {
  startRoutine(CountBrilliance(brillianceShown_, brillCollect));
}

// The first step comes without a wait and the others 0.05 s apart, so 6 points take about 0.25 s.
// With 0 steps nothing ticks.
engine::Routine UICompleteScreen::CountBrilliance(int from, int steps) {
  brillianceShown_ = from;
  for (int i = 0; i < steps; ++i) {
    if (i > 0) co_await engine::wait(0.05f);
    ++brillianceShown_;
    setText(txtBrilliance, std::to_string(brillianceShown_));
    PlaySound(SoundEffect::BrillianceTick);
  }
}

void UICompleteScreen::BonusWord() {
  // Only a first-time pass pays, and only then is the widget up.
  if (numBonusWords <= 0 || !isFirstPass) return;
  // The clip stands still until BonusCoins reaches BonusWidgetOut, which leads to
  // ContinueAnimScreen. Each way through that chain must end there, or the screen stays frozen.
  if (animScreen) animScreen->speed = 0;
  startRoutine(BonusCoins(numBonusWords));
}

void UICompleteScreen::ChangeLevel() {
  setText(txtLevelNext, "LEVEL " + std::to_string(levelShow + 1));
  // The next number can be a digit longer, as from 99 to 100, so the label is fitted again.
  FitToWidth(txtLevelNext, kNextFontSize);
}

void UICompleteScreen::OpenGiftBoxt() {
  if (animScreen) animScreen->speed = 0;
  PlaySound(SoundEffect::GiftBox);
  if (lstObj.size() <= kGiftBox || !lstObj[kGiftBox]) {
    // With no box to move, the clip stopped above has to be set going here.
    ContinueAnimScreen();
    return;
  }
  engine::View* box = lstObj[kGiftBox];
  box->setParent(view(), true);
  // Read after the change of parent, so that height and depth are in the screen's space, where x 0
  // is the target of the move.
  const engine::Vec3 at = box->localPosition();
  // Must come before the two tweens start, since a kill after them would stop them too.
  engine::tween::kill(box);
  engine::tween::moveLocal(box, {0, at.y, at.z}, 1.0f);
  // The scaling ends after 0.5 s, halfway through the move, and that opens the box. The clip goes
  // on 2 s later.
  engine::tween::scale(box, 1.0f, 0.5f).onComplete([this] {
    if (progressBar) {
      progressBar->setActive(false);
      engine::tween::scale(progressBar, 0.0f, 0.3f);
    }
    if (anim) anim->play("GiftBoxOpen");
    invoke("ContinueAnimScreen", 2.0f, [this] { ContinueAnimScreen(); });
  });
}

void UICompleteScreen::ContinueAnimScreen() {
  if (animScreen) animScreen->speed = 1;
}

void UICompleteScreen::ShowBtnSetting() {
  // A quick Next or Collect comes before this clip event; the game screen then has no
  // settings button, so it must not slide back in over the next level.
  UIController* ui = controller();
  // BtnNextLevelOnClick raises isClickNext only in the callback of ShowFull, so the board's
  // isPlaying is asked as well.
  const bool leaving = ui && ui->isClickNext;
  const bool levelOpening = boardInPlay() && boardInPlay()->isPlaying;
  if (!ui || leaving || levelOpening || isClickCollect) return;
  ui->BtnSettingMoveIn();
}

void UICompleteScreen::SoundShowComplete() { PlaySound(SoundEffect::PopIn); }
void UICompleteScreen::SoundEffectBtnLevel() { PlaySound(SoundEffect::LevelButton); }

// --- Coins
// ----------------------------------------------------------------------------------------

engine::Vec2 UICompleteScreen::CoinTarget() const {
  const UIController* ui = controller();
  if (ui && ui->coinCounter) {
    const engine::Vec3 p = ui->coinCounter->worldPosition();
    return {p.x, p.y};
  }
  const engine::Vec3 top = view()->worldPosition();
  return {top.x + 2.0f, top.y + 4.5f};  // the top right of the screen
}

// Three counts run side by side: bonusLeft_ falls on the widget at each launch, bonusArrived_
// rises at each landing, and bonusOwed_ is what the label still holds back. With 103 stored and 3
// words the label goes from 100 to 103.
engine::Routine UICompleteScreen::BonusCoins(int count) {
  bonusLeft_ = count;
  bonusArrived_ = 0;
  bonusOwed_ = count;
  ShowBalance(bonusOwed_);
  for (int i = 0; i < count; ++i) {
    if (i > 0) co_await engine::wait(0.05f);
    PlaySound(SoundEffect::CoinBurst);
    if (effCoin && groupEffCoin) {
      engine::View* coin = Pool::GetObjInPool(*effCoin, groupEffCoin);
      coin->setActive(true);
      if (bonusWords) coin->setLocalPosition(bonusWords->localPosition());
      coin->setScale(1.0f);
      // A pooled coin may still carry a tween from its last flight, which would fight the new
      // scaling.
      engine::tween::kill(coin);
      // Growing for 0.6 s and shrinking for 0.2 s matches the 0.8 s flight, so the coin vanishes
      // as it arrives.
      engine::tween::sequence()
          .append(engine::tween::scale(coin, 1.2f, 0.6f).ease(engine::Ease::OutSine))
          .append(engine::tween::scale(coin, 0.0f, 0.2f).ease(engine::Ease::InSine))
          .setTarget(coin);
      const engine::Vec3 from = coin->worldPosition();
      startRoutine(
          FollowArc(coin, {from.x, from.y}, CoinTarget(), 10.0f, 0.8f, [this, coin, count] {
            // With many words the first coins land while others are still waiting for launch. The
            // end is therefore tested against the full count, not against the coins in the air.
            --bonusOwed_;
            ShowBalance(bonusOwed_);
            PlaySound(SoundEffect::CollectibleArrives);
            coin->setActive(false);
            if (++bonusArrived_ == count) BonusWidgetOut();
          }));
    } else if (++bonusArrived_ == count) {
      // Without coin views the coins are still paid, all at once.
      bonusOwed_ = 0;
      ShowBalance(0);
      BonusWidgetOut();
    }
    --bonusLeft_;
    setText(txtBonusWords, std::to_string(bonusLeft_));
  }
}

void UICompleteScreen::BonusWidgetOut() {
  // Without the widget or its anchors there is no slide, but the clip must still be resumed.
  if (!bonusWords || !posLeftIn || !posLeftOut) {
    invoke("ContinueAnimScreen", 0.1f, [this] { ContinueAnimScreen(); });
    return;
  }
  const engine::Vec3 p = bonusWords->localPosition();
  bonusWords->setLocalPosition({posLeftIn->localPosition().x, p.y, p.z});
  engine::tween::kill(bonusWords);
  engine::tween::moveLocalX(bonusWords, posLeftOut->localPosition().x, 0.3f).onComplete([this] {
    invoke("ContinueAnimScreen", 0.1f, [this] { ContinueAnimScreen(); });
  });
}

// --- Collect -------------------------------------------------------------------------------------

void UICompleteScreen::BtnCollectOnClick() {
  // Stays set until the next onEnable; a second press would otherwise open the member change
  // screen twice.
  if (isClickCollect) return;
  isClickCollect = true;
  UIController* ui = controller();
  if (ui) ui->BtnScaleOnClick(btnCollect, 1.2f, 1.0f, nullptr);
  // The gift was paid when the level ended; Collect only shows it arrive.
  if (RewardFor(levelShow) == Reward::Coins) {
    startRoutine(CoinShower());
    // CoinShower calls AfterGiftCollected itself at its end, so falling through would run it
    // twice.
    return;
  }
  AfterGiftCollected();
}

void UICompleteScreen::AfterGiftCollected() {
  if (UIController* ui = controller()) {
    ui->ShowChangeMemberScr();
    ui->BtnSettingMoveOut();
  }
}

engine::Routine UICompleteScreen::CoinShower() {
  const engine::Vec2 target = CoinTarget();
  if (effCoin && groupEffCoin) {
    Pool::Recycle(groupEffCoin);
    for (int i = 0; i < kShowerCoins; ++i) {
      if (i > 0) co_await engine::wait(0.01f);
      engine::View* coin = coin_shower::Spawn(*effCoin, groupEffCoin);
      const engine::Vec3 from = coin->worldPosition();
      startRoutine(FollowArc(coin, {from.x, from.y}, target, 10.0f, 0.5f,
                             [coin] { coin_shower::Land(coin); }));
    }
  }
  co_await engine::wait(0.01f);
  // The gift's 25 coins enter the label in one go, not coin by coin; bonus coins still in flight
  // stay held back.
  giftCoinsOwed_ = 0;
  ShowBalance(bonusOwed_);
  // As long as one coin's flight, so the last coin can land before the member change screen opens.
  co_await engine::wait(0.5f);
  AfterGiftCollected();
  // Last: hiding the view ends this routine (and the flights) once it has returned.
  view()->setActive(false);
}

// A board set on this screen goes before the shared one; controller() chooses in the same way.
// Either result can be null, so callers check it.
MapManager* UICompleteScreen::boardInPlay() const { return board_ ? board_ : MapManager::Ins(); }

UIController* UICompleteScreen::controller() const {
  return controller_ ? controller_ : UIController::Ins();
}
