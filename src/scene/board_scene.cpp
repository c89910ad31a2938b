/*
 * Builds a view tree under the given parent and stores each part in a MapManager field, so the
 * board's code finds its views through those pointers. The templates come first, under a holder
 * that is switched off, then the captions and their plate, the grid zone, the traced word, the
 * trace lines, the wheel and the flying-letter holders. The order of creation matters wherever
 * views share a sorting order, since later siblings draw over earlier ones. After the build only
 * the caption plate runs code defined here, following the level caption's alpha.
 */
#include "scene/board_scene.h"

#include "board/btn_char.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "board/pool.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/line_renderer.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/game_context.h"

namespace {
using engine::Color;
using engine::View;

constexpr Color kCaptionPlate = Color::hex(0x2B3141, 0.7f);

engine::Image* addImage(View* v, Color color, engine::ImageShape shape = engine::ImageShape::Rect) {
  auto* img = v->addComponent<engine::Image>();
  img->color = color;
  img->shape = shape;
  return img;
}

engine::Text* addText(View* v, float fontSize, Color color) {
  auto* t = v->addComponent<engine::Text>();
  t->fontSize = fontSize;
  t->color = color;
  t->bold = true;
  return t;
}

// A rounded square: dark plate while hidden, theme tint once found, letter on top.
View* buildCellTemplate(View* holder) {
  // The children are added from back to front: tint, square, letter, mark, coin, shadow, flash,
  // thunder. A new layer has to go in at the right place in this sequence. Colours start clear or
  // layers start inactive, so a fresh copy shows nothing until Cell's code gives it a look.
  View* v = holder->addChild("Cell");
  v->setSize(100, 100);
  auto* cell = v->addComponent<Cell>();
  cell->background = addImage(v, Color::clear(), engine::ImageShape::RoundedRect);
  cell->background->cornerRadius = 16;

  View* tint = v->addChild("Color");
  cell->imgColor = addImage(tint, Color::clear(), engine::ImageShape::RoundedRect);
  cell->imgColor->cornerRadius = 16;
  View* square = v->addChild("Square");
  cell->square = addImage(square, Color::white(), engine::ImageShape::RoundedRect);
  cell->square->cornerRadius = 16;
  square->setActive(false);
  View* letter = v->addChild("Char");
  cell->txtChar = addText(letter, 62, Color::white().withAlpha(0));
  View* mark = v->addChild("RevealMark");
  // Puts the mark in the top right corner: it spans 23 to 43 on both axes, 7 units inside the
  // cell's edge at 50.
  mark->setLocalPosition(33, 33);
  mark->setSize(20, 20);
  auto* dot = addImage(mark, Color::hex(0xFFC93C), engine::ImageShape::Circle);
  dot->outlineWidth = 3;
  dot->outlineColor = Color::black();
  cell->revealMark = mark;
  mark->setActive(false);
  View* coin = v->addChild("Coin");
  cell->coin = coin;
  cell->imgCoin = addImage(coin, Color::white(), engine::ImageShape::Circle);
  coin->setActive(false);
  View* shade = v->addChild("Shadow");
  cell->imgShadow = addImage(shade, Color::clear(), engine::ImageShape::RoundedRect);
  cell->imgShadow->cornerRadius = 16;
  View* flash = v->addChild("Flash");
  cell->imgEffShake = addImage(flash, Color::white().withAlpha(0), engine::ImageShape::RoundedRect);
  cell->imgEffShake->cornerRadius = 16;
  View* thunder = v->addChild("Thunder");
  addImage(thunder, Color::white().withAlpha(0), engine::ImageShape::RoundedRect);
  cell->thunder = thunder;
  thunder->setActive(false);
  return v;
}

// A round letter button; its pointer events drive the tracing.
View* buildButtonTemplate(View* holder) {
  View* v = holder->addChild("BtnChar");
  v->setSize(160, 160);
  auto* btn = v->addComponent<BtnChar>();
  btn->img = addImage(v, Color::clear(), engine::ImageShape::Circle);
  View* letter = v->addChild("Char");
  letter->setSize(160, 160);
  btn->txtChar = addText(letter, 112, Color::white());
  auto* button = v->addComponent<engine::Button>();
  // A circle keeps the corners of the 160 square from reacting. Seven letters at radius 190 sit
  // about 165 apart, so their circles stay clear of each other, while square hit areas would
  // overlap on the diagonals and a trace could pick up a neighbour.
  button->hitShape = engine::Button::HitShape::Circle;
  button->onPointerDown.add(btn, &BtnChar::OnPointerDown);
  button->onPointerEnter.add(btn, &BtnChar::SetTextChoose);
  button->onPointerUp.add(btn, &BtnChar::OnPointerUp);
  return v;
}

View* buildFlyingLetterTemplate(View* holder) {
  View* v = holder->addChild("CharFly");
  v->setSize(76, 110);
  addText(v, 96, Color::white());
  return v;
}

engine::LineRenderer* buildLine(View* parent, const char* name) {
  View* v = parent->addChild(name);
  auto* line = v->addComponent<engine::LineRenderer>();
  // The points given to this line are world positions, so they must not be converted to the line
  // view's own space first.
  line->useWorldSpace = true;
  line->startWidth = line->endWidth = 24;
  line->roundJoins = true;
  v->setSortingOrder(2);
  return line;
}

// The plate behind the level and member captions: dark enough that white text keeps its contrast
// on the palest sky, and as visible as the captions are, so it fades with them.
class CaptionPlate : public engine::Behaviour {
 public:
  engine::Image* plate = nullptr;
  engine::Text* caption = nullptr;
  float alpha = 0.7f;
  void update() override {
    // Multiplies the two alphas: a caption at 0.5 gives a plate at 0.7 * 0.5 = 0.35. The plate's
    // colour is left alone, and its alpha is overwritten on each update, so setting it elsewhere
    // has no lasting effect.
    if (plate && caption) plate->color.a = alpha * caption->color.a;
  }
  bool isAnimating() const override { return false; }  // it follows the caption's fades
};

void buildCaptionPlate(View* parent, const BoardSceneLayout& layout, engine::Text* caption) {
  // The margins wrap both captions. With the default layout the plate runs from 640 to 792, so it
  // is 152 high and centred on 716, while the caption boxes cover about 651 to 782. Larger caption
  // fonts need larger margins here.
  const float top = layout.levelCaptionY + 52, bottom = layout.memberCaptionY - 40;
  View* v = parent->addChild("CaptionPlate");
  v->setLocalPosition(0, (top + bottom) / 2);
  v->setSize(500, top - bottom);
  // Takes the level caption's place among the siblings, which pushes the captions behind it in the
  // list and so in front on screen. Both captions must therefore exist before this is called.
  v->setSiblingIndex(caption->view()->siblingIndex());  // under both captions
  auto* follow = v->addComponent<CaptionPlate>();
  follow->plate = addImage(v, kCaptionPlate.withAlpha(0), engine::ImageShape::RoundedRect);
  follow->plate->cornerRadius = (top - bottom) / 2;
  follow->caption = caption;
  follow->alpha = kCaptionPlate.a;
}

engine::Text* buildCaption(View* parent, const char* name, float y, float fontSize) {
  View* v = parent->addChild(name);
  v->setLocalPosition(0, y);
  v->setSize(900, fontSize * 1.3f);
  return addText(v, fontSize, Color::white());
}
}  // namespace

MapManager* BuildBoardScene(engine::View& parent, const BoardSceneLayout& layout) {
  View* root = parent.addChild("Board");
  root->setSize(engine::kCanvasWidth, 1920);
  auto* board = root->addComponent<MapManager>();
  // A pool already held by the game context is kept, so a second one is not added beside it.
  if (!GameContext::current().pool) root->addComponent<Pool>();

  // Templates live under an inactive holder: copies made from them come out active.
  View* templates = root->addChild("Templates");
  // Switched off before the templates are added, so they are not shown on the board themselves.
  templates->setActive(false);
  board->cell = buildCellTemplate(templates);
  board->btnChar = buildButtonTemplate(templates);
  board->charFly = buildFlyingLetterTemplate(templates);

  board->txtLevel = buildCaption(root, "TxtLevel", layout.levelCaptionY, 64);
  board->txtMember = buildCaption(root, "TxtMember", layout.memberCaptionY, 44);
  board->txtMember->bold = false;
  buildCaptionPlate(root, layout, board->txtLevel);

  View* zone = root->addChild("Zone");
  zone->setLocalPosition(0, layout.gridY);
  zone->setSize(620, 500);
  // Above the trace lines and wheel letters at 2, below the flying letters at 5.
  zone->setSortingOrder(3);
  board->zone = zone;
  board->zoneLayout = zone->addComponent<engine::GridLayout>();
  board->zoneLayout->centerRows = true;

  // The traced word: a plate and the letters, moved and shaken together.
  View* traced = root->addChild("TxtChoose");
  traced->setLocalPosition(0, layout.tracedWordY);
  // With no size of its own this view is just a point that the plate and the text are centred on,
  // and moving it carries both.
  traced->setSize(0, 0);
  board->trnsTxtChoose = traced;
  View* plate = traced->addChild("Ground");
  board->groundTxtChoose = addImage(plate, Color::clear(), engine::ImageShape::RoundedRect);
  board->groundTxtChoose->cornerRadius = 40;
  View* label = traced->addChild("Text");
  board->txtChoose = addText(label, 80, Color::white());
  // The two markers lie 28 units either side of the traced word's resting place. They hang from
  // the root because markers inside the traced word would move along with it.
  board->pos1 = root->addChild("Pos1");
  board->pos1->setLocalPosition(-28, layout.tracedWordY);
  board->pos2 = root->addChild("Pos2");
  board->pos2->setLocalPosition(28, layout.tracedWordY);

  // Lines first: the wheel's letters share their drawing order and draw after them.
  board->line = buildLine(root, "Line");
  board->line2 = buildLine(root, "Line2");
  board->line2->view()->setActive(false);

  View* disc = root->addChild("Circle");
  disc->setLocalPosition(0, layout.wheelY);
  disc->setSize(layout.discSize, layout.discSize);
  board->wheelDisc = addImage(disc, Color::black().withAlpha(0.75f), engine::ImageShape::Circle);
  // Turning the pivot swings its child Pos around the wheel's centre at a fixed distance. With the
  // default radius Pos starts 190 above the centre, and a quarter turn puts it 190 to the side.
  View* pivot = disc->addChild("Pivot");
  board->pivot = pivot;
  View* pos = pivot->addChild("Pos");
  pos->setLocalPosition(0, layout.wheelRadius);
  board->pos = pos;
  View* buttons = disc->addChild("Buttons");
  buttons->setSortingOrder(2);
  board->circle = buttons;

  // Flying letters start over the traced word and draw above the grid.
  View* fly = root->addChild("TrnsCharFly");
  fly->setLocalPosition(0, layout.tracedWordY);
  // As high as a flying letter; eleven letters 76 wide take 836 of the 900 before any spacing.
  fly->setSize(900, 110);
  fly->setSortingOrder(5);
  board->trnsCharFly = fly;
  board->trnsCharFlyLayout = fly->addComponent<engine::RowLayout>();
  board->trnsCharFlyLayout->axis = engine::RowLayout::Axis::Horizontal;
  board->trnsCharFlyLayout->align = engine::RowLayout::Align::Center;
  View* fly2 = root->addChild("TrnsCharFly2");
  fly2->setSortingOrder(5);
  board->trnsCharFly2 = fly2;
  return board;
}
