// The settings popup's comfort settings (volumes, text size, high contrast, reduced motion) and
// the keyboard walk over its rows (the component in popup_setting.h).
#include <algorithm>
#include <string>

#include "engine/button.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/accessibility.h"
#include "game/game_context.h"
#include "ui/accessibility_look.h"
#include "ui/popups/popup_setting.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

namespace {

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

// The two pairs are kept opposite: on shows the first view and its text, off shows the second view
// and its text.
void showSwitch(bool on, engine::View* onView, engine::View* offView, engine::View* txtOn,
                engine::View* txtOff) {
  setActive(onView, on);
  setActive(txtOn, on);
  setActive(offView, !on);
  setActive(txtOff, !on);
}

void showPercent(engine::Text* t, int percent) {
  if (t) t->setText(std::to_string(percent) + "%");
}

void click() {
  if (GameContext::current().sound) GameContext::current().sound->BtnClick();
}

}  // namespace

// Reads the values back from the settings instead of taking them from the handlers, so a step that
// stopped at a limit shows the value really in force.
void PopupSetting::ShowComfort() {
  showPercent(txtMusicVolume, accessibility::MusicVolumePercent());
  showPercent(txtSoundVolume, accessibility::SoundVolumePercent());
  showPercent(txtUiScale, accessibility::UiScalePercent());
  showSwitch(accessibility::HighContrast(), contrastOn, contrastOff, txtContrastOn, txtContrastOff);
  showSwitch(accessibility::ReducedMotion(), motionOn, motionOff, txtMotionOn, txtMotionOff);
}

void PopupSetting::BtnMusicVolume(int dir) {
  accessibility::StepMusicVolume(dir);
  // A running track keeps the volume it was given, so the new one has to be pushed to it. Effects
  // need no such push, as PlaySound reads their volume at each play.
  if (GameContext::current().sound) GameContext::current().sound->RefreshMusicVolume();
  ShowComfort();
}

void PopupSetting::BtnSoundVolume(int dir) {
  accessibility::StepSoundVolume(dir);
  click();  // heard at the new volume
  ShowComfort();
}

// The order matters: the step changes the scale, Apply puts it on the views, and the focus frame
// is measured last from the row's resulting size.
void PopupSetting::BtnUiScale(int dir) {
  accessibility::StepUiScale(dir);
  click();
  if (look) look->Apply();
  ShowComfort();
  placeRowFocus();  // the rows grew or shrank under the frame
}

void PopupSetting::BtnContrastPointerUp() {
  accessibility::SetHighContrast(!accessibility::HighContrast());
  // With no look wired, the setting and its switch still change, but the colours are not applied
  // from here.
  if (look) look->Apply();
  ShowComfort();
}

void PopupSetting::BtnMotionPointerUp() {
  accessibility::SetReducedMotion(!accessibility::ReducedMotion());
  ShowComfort();
}

// --- Keyboard ----------------------------------------------------------------------------------

bool PopupSetting::OnKey(engine::Key key) {
  using engine::Key;
  if (rows.empty()) return false;
  const int last = static_cast<int>(rows.size()) - 1;
  switch (key) {
    case Key::Up:
    case Key::Down:
      // From no focus, either key lands on the first row. After that the walk stops at the ends
      // without wrapping: with five rows, Down on index 4 stays at 4 and Up on index 0 stays at 0.
      focusRow_ = focusRow_ < 0 ? 0 : std::clamp(focusRow_ + (key == Key::Down ? 1 : -1), 0, last);
      placeRowFocus();
      return true;
    case Key::Left:
    case Key::Right:
      // With no row focused the key is reported as unused, so the caller may give it another
      // meaning.
      if (focusRow_ < 0) return false;
      stepRow(key == Key::Right ? 1 : -1);
      return true;
    case Key::Space:
      if (focusRow_ < 0) return false;
      // Raises the same event as a released pointer, so keyboard and pointer share one handler.
      // The key counts as used even if the row has no Button.
      if (auto* b = rows[static_cast<size_t>(focusRow_)]->getComponent<engine::Button>())
        b->onPointerUp.raise();
      return true;
    default:
      return false;
  }
}

void PopupSetting::stepRow(int dir) {
  // Needs a focused row: OnKey checks for a negative index before calling.
  engine::View* row = rows[static_cast<size_t>(focusRow_)];
  if (row == btnMusic) return BtnMusicVolume(dir);
  if (row == btnSound) return BtnSoundVolume(dir);
  if (row == btnUiScale) return BtnUiScale(dir);
  // A switch row: Right turns it on, Left off, so a press never flips it back.
  const bool wantOn = dir > 0;
  // The state is read from what the row shows, the "On" view inside its "Toggle" child. A row
  // without them counts as off, so Left leaves it alone and Right raises its button.
  bool isOn = false;
  for (const auto& child : row->children())
    if (child->name() == "Toggle")
      if (engine::View* on = child->find("On")) isOn = on->activeSelf();
  if (isOn == wantOn) return;
  if (auto* b = row->getComponent<engine::Button>()) b->onPointerUp.raise();
}

void PopupSetting::placeRowFocus() {
  if (!rowFocus) return;
  // An index of -1, set when the popup opens, or one past the list hides the frame.
  if (focusRow_ < 0 || focusRow_ >= static_cast<int>(rows.size())) {
    rowFocus->setActive(false);
    return;
  }
  engine::View* row = rows[static_cast<size_t>(focusRow_)];
  // As a child of the row the frame moves along with it; its own local placement is then set
  // afresh for the new parent.
  rowFocus->setParent(row, false);
  rowFocus->setLocalPosition({0, 0, 0});
  // 16 units more in both directions, so a row of 400 by 60 gets a frame of 416 by 76.
  rowFocus->setSize(row->size() + engine::Vec2{16, 16});
  rowFocus->setAsFirstSibling();  // a ring behind the row's plate
  rowFocus->setActive(true);
}
