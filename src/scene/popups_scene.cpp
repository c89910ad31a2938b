#include "scene/popups_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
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
constexpr int kPopupOrder = 29;
constexpr int kBlockOrder = 50;
constexpr int kPolicyOrder = 51;
constexpr Color kOff = Color::hex(0xB8BEC9);

View* fullCanvas(View& parent, const char* name, float canvasHeight) {
  View* v = parent.addChild(name);
  v->setSize(engine::kCanvasWidth, canvasHeight);
  return v;
}

// A white panel with a shadow and a ribbon title in the given colour.
View* buildPanel(View* holder, const char* title, Vec2 size, Color ribbon) {
  View* panel = holder->addChild("Panel");
  panel->setSize(size);
  addShadow(panel, {0, 0}, size, ImageShape::RoundedRect, 56, 16);
  addShape(panel, "Plate", {0, 0}, size, Color::white(), ImageShape::RoundedRect, 56);
  View* band = addShape(panel, "Ribbon", {0, size.y / 2 - 10}, {size.x * 0.72f, 120}, ribbon,
                        ImageShape::RoundedRect, 60);
  band->getComponent<engine::Image>()->outlineWidth = 6;
  band->getComponent<engine::Image>()->outlineColor = Color::white();
  addLabel(band, "Title", title, 60, {0, 2}, {size.x * 0.7f, 110});
  return panel;
}

// One switch row: icon, caption, and a pill that shows ON (green, knob right) or OFF (grey,
// knob left). Returns the button; the four views are the controller's switch states.
View* buildSwitch(View* panel, const char* name, const std::string& icon, const char* caption,
                  float y, View** on, View** off, View** txtOn, View** txtOff) {
  View* row = panel->addChild(name);
  row->setLocalPosition(0, y);
  row->setSize(660, 140);
  addShape(row, "RowPlate", {0, 0}, {660, 140}, Color::hex(0xF3F1FA), ImageShape::RoundedRect, 40);
  View* badge = addShape(row, "IconPlate", {-250, 0}, {100, 100}, kCoral, ImageShape::Circle);
  addIcon(badge, "Icon", icon, {0, 0}, 64);
  addLabel(row, "Caption", caption, 52, {-60, 0}, {260, 80}, kInk);

  View* toggle = row->addChild("Toggle");
  toggle->setLocalPosition(200, 0);
  toggle->setSize(200, 92);
  *on = addShape(toggle, "On", {0, 0}, {200, 92}, kGreen, ImageShape::RoundedRect, 46);
  addShape(*on, "Knob", {54, 0}, {78, 78}, Color::white(), ImageShape::Circle);
  *off = addShape(toggle, "Off", {0, 0}, {200, 92}, kOff, ImageShape::RoundedRect, 46);
  addShape(*off, "Knob", {-54, 0}, {78, 78}, Color::white(), ImageShape::Circle);
  *txtOn = addLabel(toggle, "TxtOn", "ON", 36, {-36, 0}, {100, 60})->view();
  *txtOff = addLabel(toggle, "TxtOff", "OFF", 36, {36, 0}, {100, 60})->view();
  auto* button = row->addComponent<engine::Button>();
  button->hitShape = engine::Button::HitShape::Rect;
  return row;
}

}  // namespace

void BuildSettingsPopup(View& parent, float canvasHeight, UIController* ui) {
  View* dim = fullCanvas(parent, "GroupPopup", canvasHeight);
  addImage(dim, Color::clear());
  dim->setBlocksRaycasts(true);
  dim->setSortingOrder(kDimOrder);
  dim->setActive(false);
  ui->groupPopup = dim;
  ui->groupPopupColorActive = Color::hex(0x141826, 0.62f);

  View* popup = fullCanvas(parent, "PopupSetting", canvasHeight);
  popup->setSortingOrder(kPopupOrder);
  auto* setting = popup->addComponent<PopupSetting>();
  View* panel = buildPanel(popup, "SETTINGS", {820, 1040}, kCoral);
  setting->panel = panel;

  setting->btnMusic = buildSwitch(panel, "Music", "icon/music", "Music", 280, &ui->musicOn,
                                  &ui->musicOff, &ui->txtMusicOn, &ui->txtMusicOff);
  setting->btnMusic->getComponent<engine::Button>()->onPointerUp.add(
      ui, &UIController::BtnMusicPointerUp);
  setting->btnSound = buildSwitch(panel, "Sound", "icon/sound", "Sound", 110, &ui->soundOn,
                                  &ui->soundOff, &ui->txtSoundOn, &ui->txtSoundOff);
  setting->btnSound->getComponent<engine::Button>()->onPointerUp.add(
      ui, &UIController::BtnSoundPointerUp);
  View *statsOn, *statsOff, *txtStatsOn, *txtStatsOff;
  View* btnStats = buildSwitch(panel, "Analytics", "icon/book", "Statistics", -60, &statsOn,
                               &statsOff, &txtStatsOn, &txtStatsOff);
  auto* stats = btnStats->addComponent<AnalyticsSwitch>();
  stats->analyticsOn = statsOn;
  stats->analyticsOff = statsOff;
  stats->txtAnalyticsOn = txtStatsOn;
  stats->txtAnalyticsOff = txtStatsOff;
  btnStats->getComponent<engine::Button>()->onPointerUp.add(
      stats, &AnalyticsSwitch::BtnAnalyticsPointerUp);
  setting->btnAds = buildSwitch(panel, "Ads", "icon/star", "Ads", -230, &setting->adsOn,
                                &setting->adsOff, &setting->adsTxtOn, &setting->adsTxtOff);
  setting->btnAds->getComponent<engine::Button>()->onPointerUp.add(setting,
                                                                   &PopupSetting::BtnAdsPointerUp);

  View* close = addRoundButton(panel, "BtnClose", {370, 480}, 100, kRose, "icon/close");
  close->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnCloseSetting);
  setting->btnClose = close;
  View* done =
      addPillButton(panel, "BtnDone", {0, -410}, {380, 120}, kGreen, kGreenDark, "DONE", 56);
  done->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnCloseSetting);

  popup->setActive(false);
  ui->popupSetting = popup;
}

void BuildPolicyPopup(View& parent, float canvasHeight, UIController* ui) {
  View* block = fullCanvas(parent, "Blocker", canvasHeight);
  addImage(block, Color::hex(0x141826, 0.55f));
  block->setBlocksRaycasts(true);
  block->setSortingOrder(kBlockOrder);
  block->setActive(false);
  ui->imgBlock = block;

  View* popup = fullCanvas(parent, "PopupPolicy", canvasHeight);
  popup->setSortingOrder(kPolicyOrder);
  auto* policy = popup->addComponent<PolicyPopup>();
  View* panel = buildPanel(popup, "WELCOME!", {880, 900}, Color::hex(0x6A5ACD));
  engine::Text* body = addLabel(
      panel, "Body",
      "Crosswheel keeps your progress, coins and settings on this computer. It sends anonymous "
      "play statistics only to the addresses set in its settings file, and never your name.",
      42, {0, 120}, {740, 330}, kInk, false);
  body->wrap = true;
  body->lineSpacing = 1.15f;

  View* link = panel->addChild("Content");
  link->setLocalPosition(0, -110);
  link->setSize(640, 80);
  engine::Text* linkText = addLabel(link, "Text", "Read the privacy policy", 40, {0, 0}, {640, 70},
                                    Color::hex(0x4B6CB7));
  linkText->richText = false;
  addShape(link, "Underline", {0, -28}, {530, 4}, Color::hex(0x4B6CB7));
  policy->Content = link->addComponent<engine::Button>();

  View* accept =
      addPillButton(panel, "ButtonAccept", {0, -300}, {520, 150}, kGreen, kGreenDark, "ACCEPT", 66);
  policy->ButtonAccept = accept->getComponent<engine::Button>();
  popup->setActive(false);
  ui->PopupPolicy = popup;
}

}  // namespace scene
