// Unfolding a member into its grid of level buttons, the level lock and highlight, and
// choosing a level.
#include <cmath>

#include "levels_fixture.h"

TEST_F(LevelsTest, UnfoldedGridIsSizedForRowsOfThreeAndOnlyOneMemberIsOpen) {
  marks(1, 2, 31);
  show();
  struct Case {
    int g, k;
    size_t buttons;
    float height;
  };
  for (Case c : {Case{0, 0, 10, 480}, Case{0, 1, 8, 360}, Case{0, 2, 5, 240}, Case{1, 0, 4, 240}}) {
    SCOPED_TRACE(testing::Message() << c.g << "/" << c.k);
    const GroupItem* before = screen().groupOpen;
    h->tap(tile(c.g, c.k).imgMember->view());
    EXPECT_EQ(screen().memberOpen, &tile(c.g, c.k));
    EXPECT_EQ(buttons(row(c.g)).size(), c.buttons);
    h->runFor(GroupItem::kUnfoldSeconds + 0.05);
    EXPECT_FLOAT_EQ(row(c.g).trnsLevel->size().y, c.height);
    EXPECT_FLOAT_EQ(row(c.g).trnsLevel->size().x, GroupItem::kLevelGridWidth);
    // The row grows with its grid, so the rows below move down.
    EXPECT_GT(row(c.g).view()->size().y, row(c.g).header->size().y + c.height);
    if (before && before != &row(c.g)) {
      EXPECT_FLOAT_EQ(before->trnsLevel->size().y, 0.0f);
      EXPECT_TRUE(buttons(const_cast<GroupItem&>(*before)).empty());
      // Let go rather than pooled, so a long game's rows do not hoard buttons.
      EXPECT_TRUE(before->trnsLevel->children().empty());
    }
  }
  // Only the open tile's name is bold.
  int bold = 0;
  for (int g = 0; g < 2; ++g)
    for (const MemberItem* t : row(g).lstMember) bold += t->txtMember->bold;
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(screen().stroke->parent(), tile(1, 0).view());
}

TEST_F(LevelsTest, LevelsUpToMaxLevelAreOpenWithLettersAndTheFurthestIsHighlighted) {
  marks(1, 2, 25);  // level 25 is the second of "Pine"
  show();
  int enabled = 0, highlighted = -1;
  struct Member {
    int g, k;
  };
  for (Member m : {Member{0, 0}, Member{0, 1}, Member{0, 2}, Member{1, 0}, Member{1, 1}}) {
    if (!interactable(tile(m.g, m.k).imgMember->view())) continue;
    h->tap(tile(m.g, m.k).imgMember->view());
    // The grids fold and unfold before the next tap: the rows below move meanwhile.
    h->runFor(GroupItem::kUnfoldSeconds + 0.05);
    for (LevelItem* b : buttons(row(m.g))) {
      const int number = b->IdLevelShow + 1;
      SCOPED_TRACE(number);
      EXPECT_EQ(b->txtLevel->text(), std::to_string(number));
      const bool open = number <= 25;
      EXPECT_EQ(interactable(b->view()), open);
      EXPECT_EQ(shownLetters(*b), open ? b->IdLevelShow % 5 + 3 : 0);
      enabled += open;
      if (screen().strokeLevel->activeInHierarchy() && screen().strokeLevel->parent() == b->view())
        highlighted = number;
    }
  }
  EXPECT_EQ(enabled, 25);
  EXPECT_EQ(highlighted, 25);
}

TEST_F(LevelsTest, LettersStandOnACircleInWheelOrder) {
  marks(0, 1, 10);
  show();
  h->tap(tile(0, 0).imgMember->view());
  LevelItem* b = buttons(row(0)).at(4);  // level 5: 7 letters
  ASSERT_EQ(shownLetters(*b), 7);
  const engine::Vec2 centre = b->view()->canvasPosition();
  float first = -1;
  for (int i = 0; i < 7; ++i) {
    engine::View* letter = b->groupChar->child(static_cast<size_t>(i));
    EXPECT_EQ(letter->getComponent<engine::Text>()->text(), std::string(1, "ABCDEFG"[i]));
    const engine::Vec2 at = letter->canvasPosition();
    const float r = std::hypot(at.x - centre.x, at.y - centre.y);
    if (first < 0) first = r;
    EXPECT_NEAR(r, first, 0.5f);
    // Counter-clockwise from the top, 360/7 degrees apart.
    const float angle = std::atan2(-(at.x - centre.x), at.y - centre.y) * 180.0f / 3.14159265f;
    EXPECT_NEAR(std::remainder(angle - 360.0f / 7.0f * static_cast<float>(i), 360.0f), 0.0f, 0.5f);
  }
  EXPECT_GT(first, 20.0f);
  // Reloading the button gives its letters back to the pool and reuses them.
  const size_t made = b->groupChar->childCount();
  b->LoadLevelItem(0, 0, 1, 1);  // level 2: 4 letters
  EXPECT_EQ(shownLetters(*b), 4);
  EXPECT_EQ(b->groupChar->childCount(), made);
}

TEST_F(LevelsTest, ChoosingALevelMovesThePointerButNotTheMarks) {
  marks(1, 2, 30);
  show();
  h->tap(tile(0, 0).imgMember->view());
  h->runFor(GroupItem::kUnfoldSeconds + 0.05);  // the grid has unfolded under the tiles
  LevelItem* seventh = buttons(row(0)).at(6);

  // The list is not open (the controller's flag is clear): nothing happens.
  ui_.isSelectLevel = false;
  h->tap(seventh->view());
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 1);
  EXPECT_TRUE(screen().scrollView->activeSelf());

  ui_.isSelectLevel = true;
  h->tap(seventh->view());
  EXPECT_EQ(prefs().getInt("Group", 0), 0);
  EXPECT_EQ(prefs().getInt("IdGroup", 1), 1);
  EXPECT_EQ(prefs().getInt("Level", 0), 6);
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 7);
  EXPECT_EQ(prefs().getInt("MaxLevel", 1), 30);
  EXPECT_EQ(prefs().getInt("MaxGroup", 0), 1);
  EXPECT_EQ(prefs().getInt("MaxMember", 1), 2);
  EXPECT_FALSE(screen().scrollView->activeSelf());
  EXPECT_FALSE(ui_.isSelectLevel);

  // A level of the second group writes its group and member number.
  screen().scrollView->setActive(true);
  ui_.isSelectLevel = true;
  tile(1, 1).MemberOnClick();           // scrolled off by the unfolded first row: no tap
  buttons(row(1)).at(2)->LevelClick();  // level 30
  EXPECT_EQ(prefs().getInt("Group", 0), 1);
  EXPECT_EQ(prefs().getInt("IdGroup", 1), 2);
  EXPECT_EQ(prefs().getInt("Level", 0), 2);
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 30);
}

TEST_F(LevelsTest, OpeningPopsTheListInThenUnfoldsTheNewestMemberAndScrollsToIt) {
  marks(3, 1, 35);
  show();
  screen().isFirtLoadDone = true;
  screen().Off();
  screen().scrollView->setActive(true);  // the controller shows it before Open
  screen().Open();
  h->runFrames(2);
  EXPECT_FALSE(screen().Scroll()->scrollEnabled);
  EXPECT_LT(screen().Bg->color.a, 1.0f);
  h->runFor(0.4);
  EXPECT_TRUE(screen().Scroll()->scrollEnabled);
  EXPECT_FLOAT_EQ(screen().scrollView->scale().x, 1.0f);
  EXPECT_FLOAT_EQ(screen().Bg->color.a, screen().clrBg.a);
  EXPECT_EQ(screen().memberOpen, &tile(3, 0));
  EXPECT_GT(screen().Scroll()->offset(), 0.0f);  // the furthest group is brought into view
  h->runFor(0.3);
  // The row's header is wholly inside the list's viewport, below the top bar.
  const engine::Vec2 rowAt = row(3).header->canvasPosition();
  const float half = row(3).header->size().y / 2;
  EXPECT_LT(rowAt.y + half, 960.0f - 190.0f);
  EXPECT_GT(rowAt.y - half, -960.0f);

  screen().FadePanelOut();
  h->runFor(0.3);
  EXPECT_FLOAT_EQ(screen().panel->color.a, screen().clrOut.a);
}
