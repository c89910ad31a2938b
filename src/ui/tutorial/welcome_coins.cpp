// The welcome gift of level 12: either button of its dialog pays the same 720 coins. They are
// stored the moment a button is pressed, in one step with the tutorial's key and the gift's
// marker, so closing the game during the shower loses nothing and nothing pays twice; the 24
// coins that fly to the balance are decoration only.
#include "board/arc_flight.h"
#include "board/pool.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/view.h"
#include "game/sound_effect.h"
#include "ui/coin_shower.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/tutorial/tutorial_progress.h"
#include "ui/ui_controller.h"

void TutorialController::PlayTut4() {
  if (tutorial::WelcomeCoinsPaid(engine::current().prefs)) return;
  OpenStep(Step::WelcomeCoins);
  PlaySound(SoundEffect::PopupClose);
}

void TutorialController::BtnGetTut4Click() {
  if (open_ != Step::WelcomeCoins || showering_) return;
  PlaySound(SoundEffect::CoinBurst);
  TakeWelcomeCoins();
}

void TutorialController::BtnExitTut4Click() {
  if (open_ != Step::WelcomeCoins || showering_) return;
  PlaySound(SoundEffect::Click);
  TakeWelcomeCoins();
}

void TutorialController::TakeWelcomeCoins() {
  tutorial::PayWelcomeCoins(engine::current().prefs, kWelcomeCoins);
  Finish(Step::WelcomeCoins);
  showering_ = true;
  Lift(coinCounter, kLiftOrder, true);
  startRoutine(CoinShower());
}

engine::Routine TutorialController::CoinShower() {
  UIController* ui = UIController::Ins();
  engine::View* target = ui ? ui->CoinTarget() : nullptr;
  if (effCoin && groupEffCoin && target) {
    Pool::Recycle(groupEffCoin);
    const engine::Vec3 to = target->worldPosition();
    for (int i = 0; i < kShowerCoins; ++i) {
      if (i > 0) co_await engine::wait(0.01f);
      engine::View* coin = coin_shower::Spawn(*effCoin, groupEffCoin);
      const engine::Vec3 from = coin->worldPosition();
      startRoutine(FollowArc(coin, {from.x, from.y}, {to.x, to.y}, -4.0f, 0.5f,
                             [coin] { coin_shower::Land(coin); }));
    }
  }
  // The balance shown catches up with the stored one.
  if (ui) ui->SetCoin(0);
  showering_ = false;
  CloseStep(Step::WelcomeCoins);
}
