/*
 * Compares the board's level generation with the one noted on enabling; when they differ, it hides
 * the mode's views and finally its own.
 */
#include "ui/booster_mode_guard.h"

#include "board/map_manager.h"
#include "engine/image.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "ui/ui_controller.h"

void BoosterModeGuard::onEnable() { generation_ = board ? board->levelGeneration() : -1; }

void BoosterModeGuard::update() {
  if (!board || board->levelGeneration() == generation_) return;
  if (UIController* ui = controller) {
    if (ui->btnCloseHintChoose) ui->btnCloseHintChoose->setActive(false);
    if (ui->tipBulleyes) ui->tipBulleyes->setActive(false);
    if (ui->blackPanel) {
      // A fade still running would write its own alpha over the cleared one.
      engine::tween::kill(ui->blackPanel);
      ui->blackPanel->color = engine::Color::black().withAlpha(0);
    }
  }
  view()->setActive(false);
}
