#include "scene/controller_scene.h"

#include <cmath>
#include <string>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/game_screen_scene.h"
#include "scene/ui_widgets.h"
#include "ui/ui_controller.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::View;
using namespace scene::ui;

constexpr int kTopBarOrder = 20;
constexpr int kCoinOrder = 45;  // coins fly above the popups too
// Over the top bar (20), so the frame can mark its buttons, and under the loading screen (35).
constexpr int kFocusOrder = 22;
constexpr int kLoadingOrder = 35;

// The loading bar grows from its left end: its size is tweened, so its centre follows.
class LeftAligned : public engine::Behaviour {
 public:
  // The x of the edge that stays put, in the parent's coordinates.
  float leftX = 0;
  void update() override {
    View* v = view();
    // With leftX at -300 and a width of 200 the centre goes to -200, so the left edge stays at
    // -300; y is left alone.
    v->setLocalPosition(leftX + v->size().x / 2, v->localPosition().y);
  }
  // This only follows a size that is tweened elsewhere, so it reports no motion of its own.
  bool isAnimating() const override { return false; }
};

View* backButton(View* bar, const char* name, float x) {
  return addRoundButton(bar, name, {x, 0}, 100, kInk.withAlpha(0.55f), "icon/back");
}

}  // namespace

View* BuildTopBar(View& parent, float canvasHeight, UIController* ui) {
  const float top = canvasHeight / 2;
  View* bar = parent.addChild("TopBar");
  bar->setLocalPosition(0, top - kGameTopBarInset);
  bar->setSize(engine::kCanvasWidth, 150);
  bar->setSortingOrder(kTopBarOrder);
  bar->setActive(false);  // shown when loading ends

  // Markers of zero size, handed to the controller as slide positions. On the 1080 wide canvas
  // this one lies at -600, 60 past the left edge.
  View* outLeft = bar->addChild("PosOutLeft");
  outLeft->setLocalPosition(-engine::kCanvasWidth / 2 - 60, 0);
  outLeft->setSize(0, 0);
  View* outTop = bar->addChild("PosOutTop");
  outTop->setLocalPosition(0, 120);
  outTop->setSize(0, 0);
  // The four buttons are placed from this -600: settings at -462, levels at -350 and both back
  // buttons at -600 itself, so those two start outside the canvas.
  const float left = outLeft->localPosition().x;

  View* setting = addRoundButton(bar, "BtnSetting", {left + 138, 0}, 84, kCoral, "icon/settings");
  setting->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnSettingOnClick);
  View* level = addRoundButton(bar, "BtnLevel", {left + 250, 0}, 84, kGreen, "icon/levels");
  level->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnLvOnClick);
  View* backLv = backButton(bar, "BtnBackLv", left);
  backLv->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnBackLvOnClick);
  View* backDaily = backButton(bar, "BtnBackDailyPuz", left);
  backDaily->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnBackDailyPuzOnClick);

  View* counter = addShape(bar, "CoinCounter", {390, 0}, {250, 92}, kInk.withAlpha(0.7f),
                           ImageShape::RoundedRect, 46);
  counter->getComponent<engine::Image>()->outlineWidth = 4;
  counter->getComponent<engine::Image>()->outlineColor = Color::white().withAlpha(0.7f);
  addIcon(counter, "CoinIcon", "icon/coin", {-86, 0}, 78, kGold);
  // BuildGameScene gives this same label to the game screen, so one text shows the balance in both
  // places.
  ui->txtCoin = addLabel(counter, "TxtCoin", "0", 50, {28, 0}, {160, 80});

  // The press effect of these buttons ends at 0.6 (0.8 at the press).
  for (View* b : {setting, level, backLv, backDaily}) restAtScale(b, 0.6f);

  ui->topBar = bar;
  ui->posOutLeft = outLeft;
  ui->posOutTop = outTop;
  ui->btnSetting = setting;
  ui->btnLevel = level;
  ui->btnBackLv = backLv;
  ui->btnBackDailyPuz = backDaily;
  ui->coinCounter = counter;
  return bar;
}

View* BuildLoadingScreen(View& parent, float canvasHeight, UIController* ui) {
  View* screen = parent.addChild("LoadingScreen");
  screen->setSize(engine::kCanvasWidth, canvasHeight);
  screen->setSortingOrder(kLoadingOrder);
  screen->setBlocksRaycasts(true);
  auto* sky = addImage(screen, Color::white());
  sky->gradient = {
      {Color::hex(0xFFB86B), Color::hex(0xFF8A7A), Color::hex(0x6A5ACD), Color::hex(0x4B6CB7)}};
  // Up from the start, so the policy notice of a first start sits over the title.

  // A big letter wheel as the emblem.
  View* disc = addShape(screen, "Wheel", {0, 260}, {520, 520}, Color::white().withAlpha(0.22f),
                        ImageShape::Circle);
  disc->getComponent<engine::Image>()->outlineWidth = 10;
  disc->getComponent<engine::Image>()->outlineColor = Color::white().withAlpha(0.8f);
  const char* letters = "WHEEL";
  const float r = 175;
  for (int i = 0; i < 5; ++i) {
    const float a = (90.0f - 72.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
    View* b = addShape(disc, "Letter", {r * std::cos(a), r * std::sin(a)}, {120, 120},
                       Color::white(), ImageShape::Circle);
    addLabel(b, "Char", std::string(1, letters[i]), 70, {0, 2}, {110, 110}, kInk);
  }
  addLabel(screen, "Title", "CROSSWHEEL", 120, {0, -170}, {1000, 150});
  addLabel(screen, "Tagline", "a crossword on a wheel of letters", 40, {0, -270}, {1000, 60},
           Color::white().withAlpha(0.85f), false);

  View* track = addShape(screen, "Track", {0, -520}, {620, 45}, kInk.withAlpha(0.45f),
                         ImageShape::RoundedRect, 22);
  View* fill = addShape(track, "Bar", {-292, 0}, {0, UIController::kLoadingBarHeight}, kGold,
                        ImageShape::RoundedRect, UIController::kLoadingBarHeight / 2);
  fill->addComponent<LeftAligned>()->leftX = -UIController::kLoadingBarWidth / 2;
  // The caption hangs off the track, so both wait out of sight while the privacy notice is up.
  addLabel(track, "Caption", "Loading...", 44, {0, -80}, {600, 60});
  ui->loadingScreen = screen;
  ui->progressLoading = fill->getComponent<engine::Image>();
  return screen;
}

void BuildCoinEffects(View& parent, UIController* ui) {
  View* group = parent.addChild("GroupEffCoin");
  group->setSortingOrder(kCoinOrder);
  group->setSize(0, 0);
  // The template sits apart: the pool takes the group's inactive children as free coins.
  View* templates = parent.addChild("CoinTemplate");
  templates->setActive(false);
  // The coin is hidden by its inactive holder, not by a flag of its own.
  View* coin = addIcon(templates, "EffCoin", "icon/coin", {0, 0}, 80, kGold);
  ui->groupEffCoin = group;
  ui->effCoin = coin;
}

void BuildKeyFocusFrame(View& parent, UIController* ui) {
  View* holder = parent.addChild("KeyFocusLayer");
  holder->setSortingOrder(kFocusOrder);
  holder->setSize(0, 0);
  // A ring of four gold bars on the frame's edges (the controller sizes them to the framed
  // button), so the tile or level under it stays readable.
  View* frame = holder->addChild("KeyFocus");
  frame->setSize(120, 120);
  constexpr float kRing = 8;
  const struct {
    const char* name;
    engine::Vec2 anchor;
  } sides[] = {
      {"Top", {0, 0.5f}}, {"Bottom", {0, -0.5f}}, {"Left", {-0.5f, 0}}, {"Right", {0.5f, 0}}};
  for (const auto& side : sides) {
    View* bar = addShape(frame, side.name, {0, 0}, {kRing, kRing}, kGold, ImageShape::Rect);
    // The anchor is a share of the frame's size from its centre, so at 120 by 120 the top bar sits
    // at y 60 and follows the edge when the frame is resized.
    bar->setAnchor(side.anchor);
  }
  frame->setActive(false);
  ui->keyFocus = frame;
}

}  // namespace scene
