// One overlay at a time: what asks to open over another popup or a tutorial bubble waits in
// the controller's queue until the screen is clear.
#include "engine/text.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/definition_card.h"
#include "ui/popups/popup_daily_gift.h"
#include "ui/popups/popup_free_gift.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"

bool UIController::OverlayOpen() const {
  const TutorialController* tutorial = GameContext::current().tutorial;
  return RewardPopupOpen() || settingOpen_ || (definitionCard && definitionCard->IsOpen()) ||
         (tutorial && tutorial->openStep());
}

bool UIController::OpenWhenClear(std::string key, std::function<void()> open) {
  if (!OverlayOpen() && !overlays.waiting(key)) {
    open();
    return true;
  }
  overlays.request(std::move(key), std::move(open));
  return false;
}

engine::View* UIController::OpenPopupPanel() const {
  if (watchVideoOpen_ && popupWatchVideo && popupWatchVideo->childCount() > 0)
    return popupWatchVideo->child(0);
  if (popupDailyGift && popupDailyGift->isOpen()) return popupDailyGift->panel;
  if (popupFreeGift && popupFreeGift->view()->activeSelf()) return popupFreeGift->panel;
  return nullptr;
}

void UIController::ShowNotice(const std::string& text) {
  if (!LetterWarning) return;
  if (txtLetterWarning) txtLetterWarning->setText(text);
  slideNotice(LetterWarning);
}
