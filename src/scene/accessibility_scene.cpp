#include "scene/accessibility_scene.h"

#include "engine/view.h"
#include "ui/accessibility_look.h"
#include "ui/popups/popup_setting.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"
#include "ui/ui_main_screen.h"

namespace scene {

AccessibilityLook* BuildAccessibilityLook(engine::View& canvas, UIController* ui,
                                          UIGameScreen* game) {
  auto* look = canvas.addComponent<AccessibilityLook>();
  if (!ui) return look;
  // The top bar's buttons and balance, over every screen.
  for (engine::View* v :
       {ui->btnSetting, ui->btnLevel, ui->btnBackLv, ui->btnBackDailyPuz, ui->coinCounter})
    look->Enlarge(v, &canvas);
  // The main screen's buttons and brilliance.
  if (ui->mainScreen) {
    for (engine::View* v : {ui->btnPlay, ui->btnDailyPuz}) look->Enlarge(v, ui->mainScreen);
    if (ui->main) look->Enlarge(ui->main->groupBrilliance, ui->mainScreen);
  }
  // The game screen's booster buttons.
  if (game && ui->gameScreen)
    for (engine::View* v : {game->btnHint, game->btnBull, game->btnRocket, game->btnSwap,
                            game->btnBonus, game->btnFreeGift})
      look->Enlarge(v, ui->gameScreen);
  // The level complete screen's buttons.
  if (ui->completeScreen)
    for (engine::View* v : {ui->btnNextLv, ui->btnCollect}) look->Enlarge(v, ui->completeScreen);
  // The settings panel as a whole, and its rows with it.
  if (ui->popupSetting) {
    if (auto* setting = ui->popupSetting->getComponent<PopupSetting>()) {
      setting->look = look;
      look->Enlarge(setting->panel, ui->popupSetting);
    }
  }
  return look;
}

}  // namespace scene
