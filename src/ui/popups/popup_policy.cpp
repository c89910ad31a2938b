/*
 * Wires the notice's two buttons so that accepting tells the screen controller and then hides the
 * popup, while the text button opens the policy page and leaves the notice up.
 */
#include "ui/popups/popup_policy.h"

#include "engine/button.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/open_url.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

void PolicyPopup::start() {
  // A repeated start must not add the handlers a second time, or one press would act twice.
  if (bound_) return;
  bound_ = true;
  if (ButtonAccept) ButtonAccept->onClick.add(this, &PolicyPopup::Accept);
  if (Content) Content->onClick.add(this, &PolicyPopup::OpenContent);
}

void PolicyPopup::Accept() {
  if (UIController::Ins()) UIController::Ins()->HidePolicy();
  if (GameContext::current().sound) GameContext::current().sound->BtnClick();
  view()->setActive(false);
}

void PolicyPopup::OpenContent() {
  if (GameContext::current().sound) GameContext::current().sound->BtnClick();
  OpenUrl(policyUrl);
}
