#include "scene/main_screen_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/ui_controller.h"
#include "ui/ui_main_screen.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::View;
using namespace scene::ui;

// The title card: a white plate (element 0, the part that fades in) with the game's name and
// a small wheel of letter tiles.
View* buildTitleCard(View* screen, float y) {
  View* card = addShape(screen, "TitleCard", {0, y}, {820, 360}, Color::white(),
                        ImageShape::RoundedRect, 60);
  addShape(card, "Rim", {0, 0}, {780, 320}, Color::hex(0xFFF6E8), ImageShape::RoundedRect, 44);
  const char* word = "CROSS";
  // Tile centres run from -240 to 240 in steps of 120, so tiles 104 wide leave gaps of 16. The
  // middle letter, i == 2, gets the coral tile.
  for (int i = 0; i < 5; ++i) {
    View* tile = addShape(card, "Tile", {-240.0f + 120.0f * static_cast<float>(i), 70}, {104, 104},
                          i == 2 ? kCoral : kInk, ImageShape::RoundedRect, 22);
    addLabel(tile, "Letter", std::string(1, word[i]), 70, {0, 2}, {100, 100});
  }
  addLabel(card, "Wheel", "WHEEL", 112, {0, -78}, {760, 130}, kCoral);
  return card;
}

View* buildBrilliance(View* screen, UIMainScreen* main, float y) {
  View* group = screen->addChild("GroupBrilliance");
  group->setLocalPosition(0, y);
  // Tall enough for the caption's and the number's plates in high contrast.
  group->setSize(420, 124);
  addShadow(group, {0, 0}, {420, 124}, ImageShape::RoundedRect, 62, 8);
  View* plate = addShape(group, "Plate", {0, 0}, {420, 124}, kInk.withAlpha(0.82f),
                         ImageShape::RoundedRect, 62);
  plate->getComponent<engine::Image>()->outlineWidth = 5;
  plate->getComponent<engine::Image>()->outlineColor = kGold;
  addIcon(group, "Star", "icon/star", {-150, 0}, 84, kGold);
  // Caption and number far enough apart that at 130 % text neither covers the other.
  addLabel(group, "Caption", "BRILLIANCE", 36, {40, 34}, {300, 44}, kGold);
  main->txtBrilliance = addLabel(group, "TxtBrilliance", "0", 52, {40, -24}, {300, 60});

  View* flowers = group->addChild("AnimFlower");
  const engine::Vec2 spots[3] = {{-245, 40}, {240, 46}, {225, -44}};
  const float sizes[3] = {46, 38, 30};
  for (int i = 0; i < 3; ++i) addIcon(flowers, "Sparkle", "icon/star", spots[i], sizes[i], kGold);
  main->animFlower = flowers;
  main->groupBrilliance = group;
  return group;
}

View* buildPlay(View* screen, UIController* ui, UIMainScreen* main, float y) {
  engine::Text* caption = nullptr;
  // addPillButton attaches the Button itself and gives the caption back through the last argument;
  // both are needed further down.
  View* play = addPillButton(screen, "BtnPlay", {0, y}, {640, 210}, kGreen, kGreenDark, "PLAY", 96,
                             &caption);
  // Moves PLAY up and to the right, to make room for the icon on its left and the level line at y
  // -52.
  caption->view()->setLocalPosition(40, 30);
  addIcon(play, "Icon", "icon/play", {-200, 24}, 96);
  main->txtLevel = addLabel(play, "TxtLevel", "LEVEL 1", 44, {40, -52}, {440, 56},
                            Color::white().withAlpha(0.92f));
  play->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnPlayOnClick);
  ui->btnPlay = play;
  return play;
}

View* buildDaily(View* screen, UIController* ui, UIMainScreen* main, float y) {
  View* daily = screen->addChild("BtnDailyPuz");
  daily->setLocalPosition(0, y);
  daily->setSize(300, 340);
  addShadow(daily, {0, 30}, {260, 260}, ImageShape::Circle, 0, 10);
  View* ring = addShape(daily, "Ring", {0, 30}, {260, 260}, Color::white(), ImageShape::Circle);
  ring->getComponent<engine::Image>()->outlineWidth = 10;
  ring->getComponent<engine::Image>()->outlineColor = kCoral;
  View* month = addShape(daily, "ImgMonth", {0, 30}, {200, 200}, Color::white());
  month->getComponent<engine::Image>()->preserveAspect = true;
  main->imgMonth = month->getComponent<engine::Image>();
  // The caption keeps a margin inside its pill; 44 units, as the button rests at 0.8 of its
  // size, keep it 11 px high in the smallest window.
  View* label = addShape(daily, "Label", {0, -124}, {420, 84}, kCoral, ImageShape::RoundedRect, 42);
  main->txtDaily = addLabel(label, "Caption", "DAILY PUZZLE", 44, {0, 2}, {400, 70});
  View* badge = addShape(daily, "NewDailyPuzz", {100, 140}, {70, 70}, kRose, ImageShape::Circle);
  badge->getComponent<engine::Image>()->outlineWidth = 5;
  badge->getComponent<engine::Image>()->outlineColor = Color::white();
  addLabel(badge, "Mark", "!", 46, {0, 2}, {60, 60});
  main->newDailyPuzz = badge;
  for (int m = 1; m <= 12; ++m) main->lstImgMonth.push_back("month/" + std::to_string(m));
  daily->addComponent<engine::Button>()->onClick.add(ui, &UIController::BtnDailyPuzOnClick);
  ui->btnDailyPuz = daily;
  return daily;
}

}  // namespace

MainScreenScene BuildMainScreen(engine::View& parent, float canvasHeight, UIController* ui) {
  MainScreenScene out;
  // Half the height is the top edge, as y 0 is the middle. On a canvas 1920 high the title lands
  // at 960 - 560 = 400 and the counter above it at 700. Those two keep their distance from the
  // top, while the two buttons keep theirs from the middle.
  const float top = canvasHeight / 2;
  View* screen = parent.addChild("MainScreen");
  screen->setSize(engine::kCanvasWidth, canvasHeight);
  screen->setActive(false);
  out.root = screen;
  auto* main = screen->addComponent<UIMainScreen>();
  out.screen = main;
  // The landscape of the member in play; a soft sky until its picture is known.
  main->bg = addImage(screen, Color::white());
  main->bg->gradient = {
      {Color::hex(0xFFD9A8), Color::hex(0xFFC1B0), Color::hex(0x8E7CC3), Color::hex(0x6C8FD1)}};
  // A veil that keeps the title and buttons readable on any picture.
  View* veil =
      addShape(screen, "Veil", {0, 0}, {engine::kCanvasWidth, canvasHeight}, Color::white());
  veil->getComponent<engine::Image>()->gradient = {
      {Color::white().withAlpha(0.30f), Color::white().withAlpha(0.30f),
       Color::black().withAlpha(0.25f), Color::black().withAlpha(0.25f)}};

  View* title = buildTitleCard(screen, top - 560);
  View* spare = screen->addChild("Spare");  // element 1 stays at scale 0
  spare->setSize(0, 0);
  buildBrilliance(screen, main, top - 260);
  View* play = buildPlay(screen, ui, main, -220);
  View* daily = buildDaily(screen, ui, main, -620);
  // The order matters, as the screen tells these apart by index: 0 title, 1 spare, 2 play, 3
  // daily. Without the empty spare the buttons would move down by one.
  main->lstObj = {title, spare, play, daily};

  if (ui) {
    ui->mainScreen = screen;
    ui->main = main;
  }
  return out;
}

}  // namespace scene
