// Grid and wheel sizes, captions and the looks of a freshly laid-out grid.
#include "engine/layout.h"

#include "board/tile_look.h"
#include "board_fixture.h"
#include "engine/image.h"

namespace {

// Checks the sizing rules as plain functions first, then a board laid out from the fixture
// catalogue. CheckResolutionFor() turns the screen into a candidate size, GridBaseSize() picks the
// base from it and the grid's shape, and GridCellSize() divides that base into cells. The board
// tests go through open(), which returns once the map counts as loaded, so they read tiles after
// their entry animation.
struct GridCase {
  int columns, rows, width, height;
  int base, cell;
};

TEST(GridSize, FollowsTheBaseSizeAndCellRules) {
  // Divisions are whole and drop the remainder: the 3 x 6 grid divides 535 by its 6 rows to get
  // 89, and the 4 x 3 grid divides it by its 4 columns to get 133.
  const GridCase cases[] = {
      {3, 3, 1080, 1920, 500, 166},  // 3 x 3: S = 500
      {3, 2, 1080, 1920, 400, 133},  // small grids use 400
      {2, 1, 1080, 1920, 400, 200}, {3, 5, 1080, 1920, 500, 100},
      {3, 6, 1080, 1920, 535, 89},  // tall and narrow: the screen decides
      {3, 6, 1080, 2340, 670, 111}, {5, 5, 1080, 1920, 535, 107},
      {5, 4, 1080, 2340, 670, 134},  // 167 x 5 = 835 > 700, so S / columns
      {7, 3, 1080, 1920, 535, 76},   // (S / 3) x 7 > 700 for both bases
      {7, 3, 1080, 2340, 670, 95},  {6, 4, 1080, 1920, 535, 89},  // 133 x 6 = 798 > 700
      {5, 3, 1080, 1920, 535, 107},                               // 178 x 5 = 890 > 700
      {4, 3, 1080, 1920, 535, 133},                               // 178 x 4 = 712 > 700
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " on " +
                 std::to_string(c.width) + "x" + std::to_string(c.height));
    // The cell size is worked out from this computed base, so a wrong base can fail both checks.
    int base = MapManager::GridBaseSize(c.columns, c.rows,
                                        MapManager::CheckResolutionFor(c.width, c.height));
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(MapManager::GridCellSize(c.columns, c.rows, base), c.cell);
  }
}

TEST(GridSize, ResolutionUsesWholeRatio) {
  EXPECT_EQ(MapManager::CheckResolutionFor(1080, 1920), 535);
  // 2159 / 1080 is 1 in whole numbers, the same as 1920 / 1080; one more pixel of height makes it
  // 2 and switches to 670.
  EXPECT_EQ(MapManager::CheckResolutionFor(1080, 2159), 535);
  EXPECT_EQ(MapManager::CheckResolutionFor(1080, 2160), 670);
  EXPECT_EQ(MapManager::CheckResolutionFor(0, 100), 535);  // a zero width must not divide
}

// The screen's own pixels decide, whatever canvas the play area was laid out on.
TEST(GridSize, TheScreenInPixelsDecidesNotTheCanvas) {
  engine::App app;  // a 1080 x 1920 canvas
  const auto* board = app.root().addChild("Board")->addComponent<MapManager>();
  EXPECT_EQ(board->CheckResolution(), 535);
  app.setScreenSize(540, 1170);
  EXPECT_EQ(board->CheckResolution(), 670);
  app.setScreenSize(540, 960);
  EXPECT_EQ(board->CheckResolution(), 535);
}

TEST(WheelLook, ScaleAndSizeByLetterCount) {
  // Two letters get the same look as seven, the smallest one, and not that of three.
  const struct {
    int n;
    float scale, size;
  } cases[] = {{3, 0.85f, 160}, {4, 0.85f, 160}, {5, 0.8f, 150},
               {6, 0.7f, 140},  {7, 0.6f, 130},  {2, 0.6f, 130}};
  for (const auto& c : cases) {
    MapManager::WheelLook look = MapManager::WheelButtonLook(c.n);
    EXPECT_FLOAT_EQ(look.scale, c.scale) << c.n;
    EXPECT_FLOAT_EQ(look.size, c.size) << c.n;
  }
}

using BoardLayout = BoardTest;

TEST_F(BoardLayout, LaysOutCellsWordsAndCaptions) {
  open(0, 1, 1, 7);  // SEAT / EAT / TEA on a 4 x 3 grid
  EXPECT_EQ(board->txtLevel->text(), "LEVEL 7");
  EXPECT_EQ(board->txtMember->text(), "Dawn 2");
  ASSERT_EQ(board->lstCellAll.size(), 12u);
  ASSERT_EQ(board->cellArr.size(), 3u);
  ASSERT_EQ(board->cellArr[0].size(), 4u);
  EXPECT_EQ(board->lstCellAll[1 * 4 + 3], board->CellAt(3, 1));  // row-major
  EXPECT_EQ(board->lstCellAnswer.size(), 10u);                   // shared cells twice
  EXPECT_EQ(board->play().minLetters(), 3);
  EXPECT_EQ(board->zone->size().x, 133 * 4);
  EXPECT_EQ(board->zoneLayout->cellSize.x, 133);
  engine::Vec3 topLeft = board->CellAt(0, 0)->view()->localPosition();
  EXPECT_NEAR(board->CellAt(1, 0)->view()->localPosition().x - topLeft.x, 133, 0.5f);
  EXPECT_NEAR(topLeft.y - board->CellAt(0, 1)->view()->localPosition().y, 133, 0.5f);

  Cell* hidden = board->CellAt(1, 2);  // the T of EAT
  EXPECT_TRUE(hidden->isAnswer);
  EXPECT_FALSE(hidden->isCheck());
  EXPECT_EQ(hidden->txtChar->text(), "T");
  EXPECT_EQ(hidden->txtChar->color.a, 0.0f);
  EXPECT_EQ(hidden->background->color, HiddenTileLookFor(false).face);
  EXPECT_EQ(hidden->background->outlineWidth, kHiddenTileRimWidth);
  EXPECT_FLOAT_EQ(hidden->view()->scale().x, 1.0f);  // popped in by the entry animation

  Cell* empty = board->CellAt(0, 1);
  EXPECT_FALSE(empty->isAnswer);
  EXPECT_EQ(empty->background->color.a, 0.0f);
  EXPECT_EQ(empty->background->outlineWidth, 0.0f);  // no rim round an empty slot
  EXPECT_FLOAT_EQ(empty->view()->scale().x, 0.0f);   // never scaled in

  ASSERT_EQ(board->lstBtnChar.size(), 4u);
  EXPECT_FLOAT_EQ(board->lstBtnChar[0]->view()->scale().x, 0.85f);
  EXPECT_EQ(board->lstBtnChar[2]->str, "A");
  EXPECT_TRUE(board->isCircleDone);
}

TEST_F(BoardLayout, CellsAndButtonsAreReusedAcrossLevels) {
  open(0, 1, 1, 7);
  // The children of the zone and circle are counted whether in use or not. The level in between
  // needs just 9 cells and 3 buttons, so coming back to 12 and 4 must find the spare ones; the
  // counts would grow if each level made its own.
  size_t cells = board->zone->childCount();
  size_t buttons = board->circle->childCount();
  open(0, 1, 2, 8);  // 3 x 3 with three letters
  open(0, 1, 1, 7);
  EXPECT_EQ(board->zone->childCount(), cells);
  EXPECT_EQ(board->circle->childCount(), buttons);
}

TEST_F(BoardLayout, LetterColoursFollowTheLevelNumber) {
  // Both calls open the same level and differ only in the shown number, 8 and then 9, so the
  // colour must come from that number and not from the level's place in its member. The second
  // call also shows that reused buttons are coloured afresh.
  open(0, 1, 1, 8);
  EXPECT_EQ(board->lstBtnChar[0]->txtChar->color, engine::Color::white());
  open(0, 1, 1, 9);
  EXPECT_EQ(board->lstBtnChar[0]->txtChar->color, engine::Color::black());
}

}  // namespace
