// The level list's views: the screen, and the templates of a group row, a member tile, a
// level button and one wheel letter, which the list copies as it builds itself.
#include "scene/level_screen_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/group_item.h"
#include "ui/level_item.h"
#include "ui/member_item.h"
#include "ui/ui_level_screen.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using ui::addImage;
using ui::addLabel;
using ui::addShape;

constexpr float kCanvasWidth = 1080;
constexpr float kRowWidth = 1000;
constexpr float kHeaderHeight = 500;
constexpr Vec2 kTileSize{225, 290};
constexpr float kThumbSize = 200;
constexpr float kLevelButton = 120;      // one cell of the grid, before the grid's scale
constexpr float kLevelGridScale = 2.7f;  // three buttons across nearly the whole row
using palette::kGold;
constexpr Color kLevelInk = Color::hex(0x3B3355);  // the level list's plum ink

// A soft shadow under a plate: the same rounded shape, darker and a little lower.
void addShadow(View* parent, Vec2 at, Vec2 size, float radius) {
  addShape(parent, "Shadow", {at.x, at.y - 12}, size, Color::black().withAlpha(0.22f),
           ImageShape::RoundedRect, radius);
}

// The medal of a passed group and the padlock of a locked member: icons by name, so an
// artist's pictures of the same names replace them.
View* addIcon(View* parent, const char* name, const char* picture, Vec2 at, Vec2 size) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size);
  auto* img = addImage(v, Color::white());
  img->picture = picture;
  img->preserveAspect = true;
  return v;
}

// One wheel letter of a level button.
std::unique_ptr<View> buildLetterTemplate() {
  auto letter = View::make("TxtChar");
  letter->setSize(24, 24);
  auto* t = letter->addComponent<engine::Text>();
  t->fontSize = 15;
  t->bold = true;
  t->color = Color::hex(0x5B5675);
  return letter;
}

void buildLevelTemplate(View* holder, View* letterTemplate) {
  View* button = holder->addChild("LevelItem");
  button->setSize(kLevelButton, kLevelButton);
  auto* item = button->addComponent<LevelItem>();
  auto* click = button->addComponent<engine::Button>();
  click->hitShape = engine::Button::HitShape::Circle;
  click->onClick.add(item, &LevelItem::LevelClick);
  item->discColor = Color::white().withAlpha(0.96f);
  View* disc = addShape(button, "Disc", {0, 0}, {kLevelButton - 14, kLevelButton - 14},
                        item->discColor, ImageShape::Circle);
  item->disc = disc->getComponent<engine::Image>();
  addShape(button, "Hub", {0, 0}, {44, 44}, kLevelInk.withAlpha(0.07f), ImageShape::Circle);
  // Narrower than the letter ring's inside, so a long number shrinks rather than touch a letter.
  item->txtLevel = addLabel(button, "TxtLevel", "1", 22, {0, 0}, {48, 34}, kLevelInk);
  item->lockMark = addIcon(button, "LockMark", "icon/lock", {0, 30}, {30, 30});
  item->lockMark->setActive(false);
  item->pivot = button->addChild("Pivot");
  item->pivot->setSize(0, 0);
  item->pos = item->pivot->addChild("Pos");
  item->pos->setLocalPosition(0, 41);  // the letters near the disc's rim
  item->pos->setSize(0, 0);
  item->groupChar = button->addChild("GroupChar");
  item->groupChar->setSize(0, 0);
  item->txtChar = letterTemplate;
}

void buildMemberTemplate(View* holder) {
  View* tile = holder->addChild("MemberItem");
  tile->setSize(kTileSize);
  auto* item = tile->addComponent<MemberItem>();
  addShadow(tile, {0, 28}, {kThumbSize + 12, kThumbSize + 12}, 34);
  addShape(tile, "Frame", {0, 28}, {kThumbSize + 12, kThumbSize + 12}, Color::white(),
           ImageShape::RoundedRect, 34);
  View* thumb = addShape(tile, "ImgMember", {0, 28}, {kThumbSize, kThumbSize}, Color::white(),
                         ImageShape::RoundedRect, 28);
  item->imgMember = thumb->getComponent<engine::Image>();
  thumb->addComponent<engine::Button>()->onClick.add(item, &MemberItem::MemberOnClick);
  item->imgLock = addIcon(thumb, "ImgLock", "icon/lock", {0, 0}, {110, 110});
  item->txtMember =
      addLabel(tile, "TxtMember", "", 38, {0, -110}, {kTileSize.x, 56}, Color::white(), false);
}

void buildGroupTemplate(View* holder, View* memberTemplate, View* levelTemplate) {
  View* row = holder->addChild("GroupItem");
  row->setSize(kRowWidth, kHeaderHeight);
  auto* item = row->addComponent<GroupItem>();
  auto* rows = row->addComponent<engine::RowLayout>();
  rows->axis = engine::RowLayout::Axis::Vertical;
  rows->fitContent = true;
  rows->spacing = 18;

  View* header = row->addChild("Header");
  header->setSize(kRowWidth, kHeaderHeight);
  item->header = header;
  View* face = header->addChild("Face");
  face->setSize(kRowWidth, kHeaderHeight);
  item->face = face;
  header = face;  // everything of the header is drawn from the face
  addShadow(header, {0, 0}, {kRowWidth, kHeaderHeight}, 56);
  View* plate = addShape(header, "Plate", {0, 0}, {kRowWidth, kHeaderHeight}, Color::white(),
                         ImageShape::RoundedRect, 56);
  item->img = plate->getComponent<engine::Image>();
  // The theme colour fills three corners; the top-right one keeps this warm light.
  item->img->gradient =
      std::array<Color, 4>{Color::white(), Color::hex(0xFFE2B8), Color::white(), Color::white()};
  addShape(header, "Gloss", {0, kHeaderHeight / 2 - 70}, {kRowWidth - 40, 110},
           Color::white().withAlpha(0.10f), ImageShape::RoundedRect, 50);

  item->txtNameGroup = addLabel(header, "TxtNameGroup", "", 66, {-120, 178}, {700, 84});
  item->txtNameGroup->align = engine::TextAlign::Left;
  item->txtLevelGroup = addLabel(header, "TxtLevelGroup", "", 38, {-120, 112}, {700, 50},
                                 Color::white().withAlpha(0.85f));
  item->txtLevelGroup->align = engine::TextAlign::Left;
  item->medal = addIcon(header, "Medal", "icon/medal", {kRowWidth / 2 - 100, 150}, {150, 150});

  View* tiles = header->addChild("TrnsMember");
  tiles->setLocalPosition(0, -80);
  tiles->setSize(kRowWidth - 40, kTileSize.y);
  auto* grid = tiles->addComponent<engine::GridLayout>();
  grid->cellSize = kTileSize;
  grid->spacing = {12, 12};
  grid->columns = 4;
  item->trnsMember = tiles;
  item->member = memberTemplate;

  View* levels = row->addChild("LevelHolder");
  levels->setSize(kRowWidth, 0);
  item->levelHolder = levels;
  View* grid2 = levels->addChild("TrnsLevel");
  grid2->setAnchor({0, 0.5f});
  grid2->setSize(GroupItem::kLevelGridWidth, 0);
  grid2->setScale(kLevelGridScale);
  auto* levelGrid = grid2->addComponent<engine::GridLayout>();
  levelGrid->cellSize = {kLevelButton, kLevelButton};
  levelGrid->columns = GroupItem::kLevelColumns;
  levelGrid->setEnabled(false);
  item->trnsLevel = grid2;
  item->level = levelTemplate;
}

}  // namespace

LevelScreenScene BuildLevelScreen(engine::View& parent, float canvasHeight, float topBarHeight) {
  LevelScreenScene out;
  View* root = parent.addChild("LevelScreen");
  root->setActive(false);  // the screen controller shows it while the game loads
  root->setSize(kCanvasWidth, canvasHeight);
  out.root = root;
  auto* screen = root->addComponent<UILevelScreen>();
  out.screen = screen;
  screen->clrOut = Color::hex(0x2B2250, 0.0f);
  screen->panel = addImage(root, screen->clrOut);

  // A deep violet backdrop, a plain colour: a full-screen gradient or large translucent
  // shapes are slow to draw in software every frame.
  screen->clrBg = Color::hex(0x3A3180);
  View* bg = addShape(root, "Bg", {0, 0}, {kCanvasWidth, canvasHeight}, screen->clrBg.withAlpha(0));
  screen->Bg = bg->getComponent<engine::Image>();

  // Templates: never shown, copied by the list.
  View* templates = root->addChild("Templates");
  templates->setActive(false);
  View* letter = templates->adopt(buildLetterTemplate());
  buildLevelTemplate(templates, letter);
  buildMemberTemplate(templates);
  buildGroupTemplate(templates, templates->find("MemberItem"), templates->find("LevelItem"));
  screen->groupItem = templates->find("GroupItem");

  const float listHeight = canvasHeight - topBarHeight;
  View* scrollView = root->addChild("ScrollView");
  scrollView->setLocalPosition(0, -topBarHeight / 2);
  scrollView->setSize(kCanvasWidth, listHeight);
  auto* scroll = scrollView->addComponent<engine::ScrollView>();
  View* content = scrollView->addChild("Content");
  content->setSize(kCanvasWidth, listHeight);
  auto* rows = content->addComponent<engine::RowLayout>();
  rows->axis = engine::RowLayout::Axis::Vertical;
  rows->fitContent = true;
  rows->spacing = 40;
  rows->padding = {0, 0, 30, 120};
  scroll->content = content;
  screen->scrollView = scrollView;
  screen->content = content;

  // The highlights wait here, hidden, until they move behind an open tile or the furthest
  // level's disc: a light card under the tile, a gold ring around the disc.
  View* stroke = addShape(root, "Stroke", {0, 0}, {kTileSize.x + 6, kTileSize.y + 10},
                          Color::white().withAlpha(0.30f), ImageShape::RoundedRect, 40);
  stroke->setActive(false);
  screen->stroke = stroke;
  View* strokeLevel = addShape(root, "StrokeLevel", {0, 0}, {kLevelButton + 2, kLevelButton + 2},
                               kGold, ImageShape::Circle);
  strokeLevel->setActive(false);
  screen->strokeLevel = strokeLevel;
  return out;
}

}  // namespace scene
