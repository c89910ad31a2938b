#pragma once
// The whole game scene with the gifts: a device clock the test moves, the daily gift on or off,
// and the player past the first tutorial with the policy accepted.
#include <chrono>
#include <memory>
#include <optional>

#include "../flow/flow_fixture.h"
#include "daily/day_clock.h"
#include "ui/popups/daily_gift_manager.h"
#include "ui/popups/popup_daily_gift.h"
#include "ui/popups/popup_free_gift.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

class GiftsTest : public FlowTest {
 protected:
  // 17 December 2026, 18:00:00 universal time, on a device in that zone.
  static constexpr std::chrono::sys_seconds kNow{
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 17}.time_since_epoch() +
      std::chrono::hours{18}};

  void start(bool dailyGift, std::optional<Autoplay::Options> bot = std::nullopt,
             std::chrono::sys_seconds now = kNow) {
    prefs().setInt("Policy", 1);
    if (!prefs().hasKey("Tut1")) prefs().setInt("Tut1", 2);
    clock = std::make_shared<daily::ManualClock>(now);
    h->load([&](engine::View& scene) {
      scene::GameSceneOptions options;
      options.dailyGift = dailyGift;
      options.clock = clock;
      options.autoplay = bot;
      game = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
    });
  }
  bool loaded() {
    return h->runUntil([this] { return game.ui->isLoaded(); }, 5.0);
  }
  PopupDailyGift* dailyGift() const { return game.ui->popupDailyGift; }
  PopupFreeGift* freeGift() const { return game.ui->popupFreeGift; }
  bool dailyGiftOpen() const { return dailyGift()->isOpen(); }

  std::shared_ptr<daily::ManualClock> clock;
};
