// The draw list: drawing order with sorting layers, hidden views, opacity and scroll clips.
#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/layout.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "support/harness.h"

using engine::Vec2;
using engine::View;

// Drawn order is expected to be Under (-1), then the layer 0 views in tree order, then Popup (10).
// Port is missing from the expected names because a scroll view alone draws nothing; only its Row
// does.
TEST(DrawList, OrderLayersVisibilityOpacityAndClip) {
  test::Harness h;
  View& root = h.root();
  auto img = [](View* v) {
    v->addComponent<engine::Image>();
    return v;
  };
  img(root.addChild("Back"));
  View* popup = img(root.addChild("Popup"));
  popup->setSortingOrder(10);
  // Has no sorting order of its own, yet is drawn after Board and Row, so a child follows its
  // parent into the parent's layer.
  img(popup->addChild("PopupChild"));
  View* board = img(root.addChild("Board"));
  board->setOpacity(0.5f);
  View* cell = board->addChild("Cell");
  cell->setScale(2.0f);
  cell->setRotation(30);
  cell->setLocalPosition(100, 0);
  cell->addComponent<engine::Text>("A");
  View* off = img(root.addChild("Off"));
  off->setActive(false);
  View* under = img(root.addChild("Under"));
  // Added after Back and Board but expected first: a negative order goes behind unsorted views,
  // whatever the tree position.
  under->setSortingOrder(-1);
  View* port = root.addChild("Port");
  port->setSize(200, 200);
  port->setLocalPosition(0, -500);
  port->addComponent<engine::ScrollView>();
  img(port->addChild("Row"));

  std::vector<engine::DrawItem> items;
  engine::buildDrawList(root, items);
  std::vector<std::string> names;
  for (const auto& it : items) names.push_back(it.view->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Under", "Back", "Board", "Cell", "Row", "Popup",
                                             "PopupChild"}));
  // Index 3 is Cell, the only text item. Its own opacity is untouched, so the 0.5 checked below
  // comes from its parent Board.
  const auto& c = items[3];
  EXPECT_EQ(c.kind, engine::DrawItem::Kind::Text);
  EXPECT_NEAR(c.center.x, 100, 1e-3);
  EXPECT_NEAR(c.scale.x, 2, 1e-4);
  EXPECT_NEAR(c.rotation, 30, 1e-3);
  EXPECT_FLOAT_EQ(c.opacity, 0.5f);
  // Index 4 is Row. The clip is Port's rectangle: centred at y -500 and 200 high, so it runs from
  // -600 to -400. The assert is fatal because the next line dereferences the optional.
  ASSERT_TRUE(items[4].clip.has_value());
  EXPECT_NEAR(items[4].clip->min.y, -600, 1e-3);
  EXPECT_FALSE(items[0].clip.has_value());
}

TEST(Layouts, RowsAndGridsPlaceActiveChildrenFromTheTop) {
  test::Harness h;
  View* col = h.root().addChild("Col");
  col->setSize(300, 100);
  auto* row = col->addComponent<engine::RowLayout>();
  row->spacing = 10;
  row->fitContent = true;
  for (int i = 0; i < 3; ++i) {
    std::string name = "R";  // appended, not "R" + ...: GCC 12 warns falsely on that form
    name += std::to_string(i);
    col->addChild(name)->setSize(300, 50);
  }
  // An inactive child takes neither height nor spacing, so two rows remain: 50 + 10 + 50 = 110.
  col->child(1)->setActive(false);
  row->apply();
  EXPECT_EQ(col->size().y, 110);
  // Positions are child centres measured from the parent's centre, with y upwards: 110 / 2 - 25 =
  // 30 for the first row, and 30 - 50 - 10 = -30 for the next active one.
  EXPECT_EQ(col->child(0)->localPosition().y, 30);
  EXPECT_EQ(col->child(2)->localPosition().y, -30);

  View* grid = h.root().addChild("Grid");
  grid->setSize(500, 100);
  auto* g = grid->addComponent<engine::GridLayout>();
  g->cellSize = {100, 120};
  g->spacing = {10, 0};
  g->columns = 4;
  g->fitContent = true;
  for (int i = 0; i < 6; ++i) grid->addChild("L");
  // Six cells in four columns make two rows, hence a height of 2 * 120 = 240.
  h.runFrames(1);  // layouts also apply themselves every frame
  EXPECT_EQ(grid->size().y, 240);
  // A full row is 4 * 100 + 3 * 10 = 430 wide and centred in the grid, so the first cell's centre
  // is at -215 + 50 = -165.
  EXPECT_EQ(grid->child(0)->localPosition().x, -165);
  EXPECT_EQ(grid->child(0)->localPosition().y, 60);
  // Child 5 is the second cell of the second row: -165 + 110 = -55. The short last row keeps the
  // columns of the full one instead of being centred by itself.
  EXPECT_EQ(grid->child(5)->localPosition().x, -55);
  EXPECT_EQ(grid->child(5)->localPosition().y, -60);
  EXPECT_EQ(grid->child(5)->size(), (Vec2{100, 120}));
}

TEST(TextMarkup, ColourRunsTakeTheTextsAlpha) {
  engine::Text t;
  t.setText("Find <color=#FF0000>RED</color> words");
  t.color = engine::Color::black().withAlpha(0.5f);
  // The tags split the text into "Find ", "RED" and " words". The assert is fatal because the runs
  // are indexed below.
  ASSERT_EQ(t.runs().size(), 3u);
  EXPECT_EQ(t.plainText(), "Find RED words");
  // The markup supplies only red, green and blue; alpha comes from the text's own colour, so
  // fading a text fades its coloured words too.
  engine::Color red = t.runColor(t.runs()[1]);
  EXPECT_FLOAT_EQ(red.r, 1);
  EXPECT_FLOAT_EQ(red.a, 0.5f);
  EXPECT_EQ(t.runColor(t.runs()[0]), t.color);
  // Switching the flag is enough to change the runs; setText is not called again.
  t.richText = false;
  EXPECT_EQ(t.runs().size(), 1u);
}
