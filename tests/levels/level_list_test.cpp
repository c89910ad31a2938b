// Building the list: one row per catalogue group, global level numbering, the lock rules of
// members and groups, and the medals.
#include "levels_fixture.h"

TEST_F(LevelsTest, ListHasOneRowPerCatalogueGroupWithGlobalLevelRanges) {
  show();
  ASSERT_EQ(screen().lstGroupItem.size(), 5u);  // the catalogue's count, not a fixed one
  struct Range {
    int lvMin, lvMax;
    const char* label;
  };
  const Range rows[] = {{0, 22, "LEVELS 1-23"},
                        {23, 30, "LEVELS 24-31"},
                        {31, 33, "LEVELS 32-34"},
                        {34, 36, "LEVELS 35-37"},
                        {37, 39, "LEVELS 38-40"}};
  for (int g = 0; g < 5; ++g) {
    SCOPED_TRACE(g);
    EXPECT_EQ(row(g).groupMember, g);
    EXPECT_EQ(row(g).lvMin, rows[g].lvMin);
    EXPECT_EQ(row(g).lvMax, rows[g].lvMax);
    EXPECT_EQ(row(g).txtLevelGroup->text(), rows[g].label);
  }
  EXPECT_EQ(row(0).txtNameGroup->text(), "Sunrise");
  ASSERT_EQ(row(0).lstMember.size(), 3u);
  const int tileRanges[3][2] = {{0, 9}, {10, 17}, {18, 22}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(tile(0, k).lvMin, tileRanges[k][0]);
    EXPECT_EQ(tile(0, k).lvMax, tileRanges[k][1]);
  }
  EXPECT_EQ(tile(1, 1).lvMin, 27);
  // The rows' colours are their own: each plate carries its group's theme in three corners.
  const auto& a = *row(0).img->gradient;
  const auto& b = *row(1).img->gradient;
  EXPECT_EQ(a[0].r, LevelMapManager::Ins->GetColor("grp_sunrise").r);
  EXPECT_EQ(b[0].r, LevelMapManager::Ins->GetColor("grp_forest").r);
  EXPECT_EQ(a[2].g, a[0].g);
  EXPECT_EQ(a[3].b, a[0].b);
  EXPECT_NE(a[1].b, a[0].b);  // the second corner keeps its designed colour
}

TEST_F(LevelsTest, MembersUnlockUpToMaxMemberOfMaxGroupAndMedalsMarkPassedGroups) {
  struct Case {
    int maxGroup, maxMember;
    std::vector<std::vector<bool>> open;  // per group, per tile
    std::vector<bool> medal;
  };
  const Case cases[] = {
      {0,
       2,
       {{true, true, false}, {false, false}, {false}, {false}, {false}},
       {false, false, false, false, false}},
      {1,
       1,
       {{true, true, true}, {true, false}, {false}, {false}, {false}},
       {true, false, false, false, false}},
      {3,
       1,
       {{true, true, true}, {true, true}, {true}, {true}, {false}},
       {true, true, true, false, false}},
  };
  show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxGroup);
    marks(c.maxGroup, c.maxMember, 1);
    screen().LoadUI();
    for (int g = 0; g < 5; ++g) {
      EXPECT_EQ(row(g).medal->activeSelf(), c.medal[static_cast<size_t>(g)]) << "group " << g;
      for (size_t k = 0; k < c.open[static_cast<size_t>(g)].size(); ++k) {
        const MemberItem& t = tile(g, static_cast<int>(k));
        const bool open = c.open[static_cast<size_t>(g)][k];
        SCOPED_TRACE(testing::Message() << "group " << g << " tile " << k);
        EXPECT_EQ(interactable(t.imgMember->view()), open);
        EXPECT_EQ(t.imgLock->activeSelf(), !open);
        EXPECT_EQ(t.txtMember->text().empty(), !open);
        EXPECT_FLOAT_EQ(t.imgMember->color.a, open ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(t.imgMember->color.r, open ? 1.0f : 0.0f);
      }
    }
  }
  // An open tile shows its member's thumbnail from the picture set.
  EXPECT_EQ(tile(0, 1).imgMember->picture, "thumb/Noon");
}

TEST_F(LevelsTest, ListBuildsOnFirstShowAndPopsInOnLaterShows) {
  show();
  const size_t rowsAfterBuild = built.screen->content->childCount();
  EXPECT_EQ(rowsAfterBuild, 5u);
  built.root->setActive(false);
  h->runFrames(1);
  built.root->setActive(true);
  h->runFrames(2);
  EXPECT_LT(screen().scrollView->scale().x, 0.5f);  // growing back from nothing
  h->runFor(0.5);
  EXPECT_FLOAT_EQ(screen().scrollView->scale().x, 1.0f);
  EXPECT_EQ(built.screen->content->childCount(), rowsAfterBuild);  // rows reused, not rebuilt
}

TEST_F(LevelsTest, AStartUpRefreshOpensNothingAndKeepsTheListHidden) {
  marks(0, 2, 12);
  built.root->setActive(true);
  h->runFrames(3);
  EXPECT_FALSE(screen().scrollView->activeSelf());  // built unseen while the game loads
  screen().LoadGroupMaxFirst();
  EXPECT_FALSE(screen().scrollView->activeSelf());
  EXPECT_EQ(screen().memberOpen, nullptr);  // loading is not done yet: nothing unfolds
  h->runFor(0.12);
  EXPECT_FALSE(screen().scrollView->activeSelf());
}

TEST_F(LevelsTest, ALongCatalogueBuildsAFewRowsPerFrameAndDrawsOnlyTheRowsInView) {
  std::vector<GroupSpec> groups;
  for (int g = 0; g < 40; ++g) groups.push_back({"Group", "grp_sunrise", {{"One", 2}, {"Two", 2}}});
  LevelMapManager::Ins->lstGroupLv.clear();
  LevelMapManager::Ins->lstLevelAll.lstGroup.clear();
  LevelMapManager::Ins->BGThumbnailData.thumbnails.clear();
  makeCatalogue(groups);
  built.root->setActive(true);  // the first rows at once, then a few more each frame
  EXPECT_EQ(screen().lstGroupItem.size(), static_cast<size_t>(UILevelScreen::kRowsPerFrame));
  h->runFrames(1);
  EXPECT_FALSE(screen().RowsBuilt());
  EXPECT_EQ(screen().lstGroupItem.size(), 2u * UILevelScreen::kRowsPerFrame);
  h->runFrames(3);
  ASSERT_TRUE(screen().RowsBuilt());
  ASSERT_EQ(screen().lstGroupItem.size(), 40u);
  EXPECT_EQ(row(39).lvMin, 39 * 4);  // numbered across the whole list once it is complete
  // Shown, only the rows near the window keep their faces; scrolled, the next ones do.
  screen().scrollView->setActive(true);
  screen().scrollView->setScale(1.0f);
  h->runFrames(2);
  auto faces = [this] {
    int n = 0;
    for (GroupItem* r : screen().lstGroupItem) n += r->face->activeSelf();
    return n;
  };
  EXPECT_TRUE(row(0).face->activeSelf());
  EXPECT_FALSE(row(39).face->activeSelf());
  EXPECT_LT(faces(), 8);
  screen().ScrollToGroup(39);
  h->runFrames(1);
  EXPECT_TRUE(row(39).face->activeSelf());
  EXPECT_FALSE(row(0).face->activeSelf());
}

TEST_F(LevelsTest, OpeningBeforeTheRowsAreDoneFinishesThemAtOnce) {
  std::vector<GroupSpec> groups;
  for (int g = 0; g < 40; ++g) groups.push_back({"Group", "grp_sunrise", {{"One", 2}}});
  LevelMapManager::Ins->lstGroupLv.clear();
  LevelMapManager::Ins->lstLevelAll.lstGroup.clear();
  makeCatalogue(groups);
  built.root->setActive(true);
  h->runFrames(1);
  screen().Open();
  EXPECT_TRUE(screen().RowsBuilt());
  EXPECT_EQ(screen().lstGroupItem.size(), 40u);
  h->runFrames(5);
  EXPECT_EQ(built.screen->content->childCount(), 40u);  // the routine added no second set
}

TEST_F(LevelsTest, RefreshAfterLoadingUnfoldsTheNewestMember) {
  marks(0, 2, 12);
  show();
  screen().isFirtLoadDone = true;
  screen().LoadGroupMaxGamePlay();
  EXPECT_EQ(screen().memberOpen, &tile(0, 1));
  EXPECT_EQ(screen().groupOpen, &row(0));
  EXPECT_TRUE(tile(0, 1).txtMember->bold);
  EXPECT_EQ(buttons(row(0)).size(), 8u);
  // Completing the member moves the marks on; the next refresh unfolds the one after.
  marks(0, 3, 19);
  screen().LoadGroupMaxGamePlay();
  EXPECT_EQ(screen().memberOpen, &tile(0, 2));
  EXPECT_FALSE(tile(0, 1).txtMember->bold);
  EXPECT_TRUE(interactable(tile(0, 2).imgMember->view()));
}

TEST_F(LevelsTest, EmptyCatalogueBuildsAnEmptyListAndRefreshesDoNothing) {
  LevelMapManager::Ins->lstGroupLv.clear();
  LevelMapManager::Ins->lstLevelAll.lstGroup.clear();
  marks(4, 1, 40);
  show();
  EXPECT_TRUE(screen().lstGroupItem.empty());
  screen().isFirtLoadDone = true;
  screen().LoadGroupMaxGamePlay();  // "MaxGroup" beyond the list
  screen().Open();
  h->runFor(0.5);
  EXPECT_EQ(screen().memberOpen, nullptr);
}
