#pragma once
// Builds the level complete screen (the member's picture behind a soft veil, the ribbon with
// the level number, the brilliance counter, the member progress bar with its gift box, the
// bonus-word widget, the Next and Collect buttons and the decoration) with its three result
// clips on the screen's animator, and the member change screen's template.
namespace engine {
class View;
}
class UICompleteScreen;

namespace scene {

struct CompleteScreenScene {
  // The screen controller's completeScreen: built inactive; its first child carries the
  // UICompleteScreen component (completeScreen1).
  engine::View* root = nullptr;
  UICompleteScreen* screen = nullptr;
  engine::View* btnNext = nullptr;     // wire its click to UIController::BtnNextLevelOnClick
  engine::View* btnCollect = nullptr;  // already wired to UICompleteScreen::BtnCollectOnClick
};

// Builds under `parent`, sized for a canvas of the given height (1080 wide).
CompleteScreenScene BuildCompleteScreen(engine::View& parent, float canvasHeight);

// The member change screen's template (the controller's changeMemberScr), built under an
// inactive holder below `parent`, so copies come out active:
// engine::View::instantiate(*templ, controllerView) shows one, and it destroys itself at the
// end of its transition.
engine::View* BuildChangeMemberTemplate(engine::View& parent, float canvasHeight);

}  // namespace scene
