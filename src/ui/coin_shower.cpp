/*
 * Takes shower coins from the pool and scatters them around the group's centre, then, on landing,
 * hides each one and either parks it in the controller's coin group or destroys it.
 */
#include "ui/coin_shower.h"

#include "board/pool.h"
#include "engine/engine_context.h"
#include "engine/random.h"
#include "engine/view.h"
#include "game/sound_effect.h"
#include "ui/ui_controller.h"

namespace coin_shower {

engine::View* Spawn(const engine::View& coinTemplate, engine::View* group) {
  engine::View* coin = Pool::GetObjInPool(coinTemplate, group);
  coin->setActive(true);
  coin->setScale(1.0f);
  const int x = engine::current().random.range(-100, 100);
  const int y = engine::current().random.range(-100, 100);
  coin->setLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
  return coin;
}

void Land(engine::View* coin) {
  coin->setActive(false);
  if (UIController* ui = UIController::Ins(); ui && ui->groupEffCoin) {
    // With 31 views there the coin joins as the 32nd; with 32 it is destroyed.
    if (ui->groupEffCoin->childCount() < kRestingCoins)
      coin->setParent(ui->groupEffCoin, true);
    else
      coin->destroy();
  }
  PlaySound(SoundEffect::CollectibleArrives);
}

}  // namespace coin_shower
