/*
 * Builds two hidden overlays, the settings popup with its dimming layer and the policy popup with
 * its blocker, and stores their views in the screen controller. Both functions lay out everything
 * first and deactivate the popup last; showing it is left to the code that holds those pointers.
 * Small helpers stack up a settings row: a base row, then a switch, then a stepper, each adding
 * children to the view the previous one returned. Presses on the music and sound switches and on
 * the closing buttons go to the controller, the other settings to components on the popup. The
 * controller must not be null, as its fields are written unchecked.
 */
#include "scene/popups_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/popups/about_line.h"
#include "ui/popups/analytics_switch.h"
#include "ui/popups/popup_policy.h"
#include "ui/popups/popup_setting.h"
#include "ui/ui_controller.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using namespace scene::ui;

constexpr int kDimOrder = 28;  // under the game screen's bonus-word list (30)
// One above the dim layer, so the settings panel draws over the darkening and not under it.
constexpr int kPopupOrder = 29;
// The policy pair sits above the settings pair (28 and 29) and the bonus-word list (30), so it
// covers whichever of them is open.
constexpr int kBlockOrder = 50;
constexpr int kPolicyOrder = 51;
constexpr Color kOff = Color::hex(0xB8BEC9);

View* fullCanvas(View& parent, const char* name, float canvasHeight) {
  View* v = parent.addChild(name);
  v->setSize(engine::kCanvasWidth, canvasHeight);
  return v;
}

// The settings rows: 820 units wide, a plate, an icon, a caption on the left, then an optional
// - value + stepper and a switch on the right.
constexpr engine::Vec2 kRowSize{820, 112};
// Row height 112 plus a gap of 12.
constexpr float kRowStep = 124;
// With the reach below, the buttons centre on 26 and 226. Each is 46 wide, so the "+" ends at 249,
// just short of the switch, which starts at 332 - 78 = 254. Moving or widening one of them needs
// the others checked.
constexpr float kStepperX = 126;      // centre of the stepper's value, right of the row's middle
constexpr float kStepperReach = 100;  // from the value's centre to a "-" or "+" button's
constexpr float kToggleX = 332;

// Makes the part all rows share and returns the row without a Button, so the caller must add one
// if the row is to take presses. The y is the row's centre, measured from the panel's centre.
View* buildRow(View* panel, const char* name, const std::string& icon, const char* caption,
               float y) {
  View* row = panel->addChild(name);
  row->setLocalPosition(0, y);
  row->setSize(kRowSize);
  addShape(row, "RowPlate", {0, 0}, kRowSize, Color::hex(0xF3F1FA), ImageShape::RoundedRect, 40);
  View* badge = addShape(row, "IconPlate", {-355, 0}, {88, 88}, kCoral, ImageShape::Circle);
  addIcon(badge, "Icon", icon, {0, 0}, 56);
  engine::Text* label = addLabel(row, "Caption", caption, 40, {-150, 0}, {310, 70}, kInk);
  label->align = engine::TextAlign::Left;
  return row;
}

// A pill that shows ON (green, knob right) or OFF (grey, knob left); the four views are the
// switch's states. The row carries the Button.
void addToggle(View* row, View** on, View** off, View** txtOn, View** txtOff) {
  // The plates and the words are siblings, not parent and child, so hiding a plate leaves its word
  // visible: whoever flips the switch has to set all four views. All four start active here, with
  // no state chosen yet.
  View* toggle = row->addChild("Toggle");
  toggle->setLocalPosition(kToggleX, 0);
  toggle->setSize(156, 84);
  *on = addShape(toggle, "On", {0, 0}, {156, 84}, kGreen, ImageShape::RoundedRect, 42);
  addShape(*on, "Knob", {38, 0}, {66, 66}, Color::white(), ImageShape::Circle);
  *off = addShape(toggle, "Off", {0, 0}, {156, 84}, kOff, ImageShape::RoundedRect, 42);
  addShape(*off, "Knob", {-38, 0}, {66, 66}, Color::white(), ImageShape::Circle);
  // 36 units: 11 px on screen in the smallest window.
  *txtOn = addLabel(toggle, "TxtOn", "ON", 36, {-30, 0}, {84, 60})->view();
  *txtOff = addLabel(toggle, "TxtOff", "OFF", 36, {30, 0}, {84, 60})->view();
  // On the row and not on the pill, so a press on the caption or icon flips the switch too.
  auto* button = row->addComponent<engine::Button>();
  button->hitShape = engine::Button::HitShape::Rect;
}

// The four out-pointers are written without a check, so each must point to a real field or local.
View* buildSwitch(View* panel, const char* name, const std::string& icon, const char* caption,
                  float y, View** on, View** off, View** txtOn, View** txtOff) {
  View* row = buildRow(panel, name, icon, caption, y);
  addToggle(row, on, off, txtOn, txtOff);
  return row;
}

// A round "-" or "+" button of a stepper; above the row, so it takes its own presses.
View* addStepButton(View* row, const char* name, float x, const char* sign) {
  View* b = addShape(row, name, {x, 0}, {46, 46}, kInk, ImageShape::Circle);
  addLabel(b, "Sign", sign, 38, {0, 3}, {44, 44});
  b->addComponent<engine::Button>();
  return b;
}

// The step handler is a member pointer, so music, sound and text size share this code; it receives
// -1 or +1. The lambdas keep the raw setting pointer, which holds because that component sits on
// the popup, an ancestor of these buttons. The returned label reads "100%" until the caller's
// component writes the real value.
engine::Text* addStepper(View* row, PopupSetting* setting, void (PopupSetting::*step)(int)) {
  View* minus = addStepButton(row, "BtnDown", kStepperX - kStepperReach, "-");
  View* plus = addStepButton(row, "BtnUp", kStepperX + kStepperReach, "+");
  minus->getComponent<engine::Button>()->onClick.add([setting, step] { (setting->*step)(-1); });
  plus->getComponent<engine::Button>()->onClick.add([setting, step] { (setting->*step)(1); });
  // Room for "100%" with its plate in high contrast, clear of both buttons.
  return addLabel(row, "Value", "100%", 36, {kStepperX, 0}, {150, 60}, kInk);
}

}  // namespace

void BuildSettingsPopup(View& parent, float canvasHeight, UIController* ui) {
  View* dim = fullCanvas(parent, "GroupPopup", canvasHeight);
  // Starts fully transparent; the colour for the shown state is handed to the controller below.
  addImage(dim, Color::clear());
  dim->setBlocksRaycasts(true);
  dim->setSortingOrder(kDimOrder);
  dim->setActive(false);
  // BuildGameScreen fills this field only while it is unset. Built before the game screen, this
  // layer is the one kept; built after, it replaces the other.
  ui->groupPopup = dim;
  ui->groupPopupColorActive = Color::hex(0x141826, 0.62f);

  View* popup = fullCanvas(parent, "PopupSetting", canvasHeight);
  popup->setSortingOrder(kPopupOrder);
  auto* setting = popup->addComponent<PopupSetting>();
  constexpr engine::Vec2 kPanel{880, 1480};
  View* panel = addPanel(popup, "SETTINGS", kPanel, kCoral);
  setting->panel = panel;

  // Centre of the first row. Seven rows 124 apart run 540, 416, 292, 168, 44, -80, -204.
  float y = 540;
  setting->btnMusic = buildSwitch(panel, "Music", "icon/music", "Music", y, &ui->musicOn,
                                  &ui->musicOff, &ui->txtMusicOn, &ui->txtMusicOff);
  setting->btnMusic->getComponent<engine::Button>()->onPointerUp.add(
      ui, &UIController::BtnMusicPointerUp);
  setting->txtMusicVolume = addStepper(setting->btnMusic, setting, &PopupSetting::BtnMusicVolume);
  y -= kRowStep;
  setting->btnSound = buildSwitch(panel, "Sound", "icon/sound", "Sound", y, &ui->soundOn,
                                  &ui->soundOff, &ui->txtSoundOn, &ui->txtSoundOff);
  setting->btnSound->getComponent<engine::Button>()->onPointerUp.add(
      ui, &UIController::BtnSoundPointerUp);
  setting->txtSoundVolume = addStepper(setting->btnSound, setting, &PopupSetting::BtnSoundVolume);
  y -= kRowStep;
  setting->btnUiScale = buildRow(panel, "TextSize", "icon/book", "Text size", y);
  setting->txtUiScale = addStepper(setting->btnUiScale, setting, &PopupSetting::BtnUiScale);
  // This row has no switch, so addToggle never gave it a Button; only its stepper buttons have
  // handlers here.
  setting->btnUiScale->addComponent<engine::Button>()->hitShape = engine::Button::HitShape::Rect;
  y -= kRowStep;
  View* contrast =
      buildSwitch(panel, "HighContrast", "icon/star", "High contrast", y, &setting->contrastOn,
                  &setting->contrastOff, &setting->txtContrastOn, &setting->txtContrastOff);
  contrast->getComponent<engine::Button>()->onPointerUp.add(setting,
                                                            &PopupSetting::BtnContrastPointerUp);
  y -= kRowStep;
  View* motion =
      buildSwitch(panel, "ReducedMotion", "icon/play", "Less motion", y, &setting->motionOn,
                  &setting->motionOff, &setting->txtMotionOn, &setting->txtMotionOff);
  motion->getComponent<engine::Button>()->onPointerUp.add(setting,
                                                          &PopupSetting::BtnMotionPointerUp);
  y -= kRowStep;
  // Locals, because the component that keeps these views can only be added once buildSwitch has
  // returned the row.
  View *statsOn, *statsOff, *txtStatsOn, *txtStatsOff;
  View* btnStats = buildSwitch(panel, "Analytics", "icon/book", "Statistics", y, &statsOn,
                               &statsOff, &txtStatsOn, &txtStatsOff);
  auto* stats = btnStats->addComponent<AnalyticsSwitch>();
  stats->analyticsOn = statsOn;
  stats->analyticsOff = statsOff;
  stats->txtAnalyticsOn = txtStatsOn;
  stats->txtAnalyticsOff = txtStatsOff;
  btnStats->getComponent<engine::Button>()->onPointerUp.add(
      stats, &AnalyticsSwitch::BtnAnalyticsPointerUp);
  y -= kRowStep;
  setting->btnAds = buildSwitch(panel, "Ads", "icon/star", "Ads", y, &setting->adsOn,
                                &setting->adsOff, &setting->adsTxtOn, &setting->adsTxtOff);
  setting->btnAds->getComponent<engine::Button>()->onPointerUp.add(setting,
                                                                   &PopupSetting::BtnAdsPointerUp);
  // Listed from top to bottom, in the same order as the y positions; a new row belongs at its
  // matching place.
  setting->rows = {setting->btnMusic, setting->btnSound, setting->btnUiScale, contrast, motion,
                   btnStats,          setting->btnAds};

  // The frame the arrow keys move over the rows.
  View* focus = addShape(panel, "RowFocus", {0, 0}, kRowSize, kCoral, ImageShape::RoundedRect, 46);
  focus->setActive(false);
  setting->rowFocus = focus;

  // y is still the last row's centre, -204, so the text centres on -419 and spans -279 to -559.
  // That fits between the row's bottom edge at -260 and the DONE button's top at -589; an eighth
  // row would need a taller panel.
  engine::Text* about =
      addLabel(panel, "About", kAboutLine, 36, {0, y - 215}, {760, 280}, kInk, false);
  about->wrap = true;
  about->lineSpacing = 1.1f;

  View* close = addRoundButton(panel, "BtnClose", {kPanel.x / 2 - 50, kPanel.y / 2 - 40}, 100,
                               kRose, "icon/close");
  close->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnCloseSetting);
  setting->btnClose = close;
  View* done = addPillButton(panel, "BtnDone", {0, -kPanel.y / 2 + 95}, {380, 112}, kGreen,
                             kGreenDark, "DONE", 54);
  done->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnCloseSetting);

  popup->setActive(false);
  ui->popupSetting = popup;
}

void BuildPolicyPopup(View& parent, float canvasHeight, UIController* ui) {
  View* block = fullCanvas(parent, "Blocker", canvasHeight);
  addImage(block, Color::hex(0x141826, 0.55f));
  // Keeps presses from reaching the screens below while the policy is up.
  block->setBlocksRaycasts(true);
  block->setSortingOrder(kBlockOrder);
  block->setActive(false);
  ui->imgBlock = block;

  View* popup = fullCanvas(parent, "PopupPolicy", canvasHeight);
  popup->setSortingOrder(kPolicyOrder);
  auto* policy = popup->addComponent<PolicyPopup>();
  View* panel = addPanel(popup, "WELCOME!", {880, 900}, Color::hex(0x6A5ACD));
  engine::Text* body = addLabel(
      panel, "Body",
      "Crosswheel keeps your progress, coins and settings on this computer. It sends anonymous "
      "play statistics only to the addresses set in its settings file, and never your name.",
      42, {0, 120}, {740, 330}, kInk, false);
  body->wrap = true;
  body->lineSpacing = 1.15f;

  // The holder is larger than the words, 640 by 80, and carries the Button, so the whole strip is
  // the link.
  View* link = panel->addChild("Content");
  link->setLocalPosition(0, -110);
  link->setSize(640, 80);
  engine::Text* linkText = addLabel(link, "Text", "Read the privacy policy", 40, {0, 0}, {640, 70},
                                    Color::hex(0x4B6CB7));
  linkText->richText = false;
  addShape(link, "Underline", {0, -28}, {530, 4}, Color::hex(0x4B6CB7));
  // Neither this button nor the accept button gets a handler here; both are only handed to the
  // PolicyPopup component.
  policy->Content = link->addComponent<engine::Button>();

  View* accept =
      addPillButton(panel, "ButtonAccept", {0, -300}, {520, 150}, kGreen, kGreenDark, "ACCEPT", 66);
  policy->ButtonAccept = accept->getComponent<engine::Button>();
  popup->setActive(false);
  ui->PopupPolicy = popup;
}

}  // namespace scene
