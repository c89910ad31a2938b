// The level list keeps up with a group that gains members during play, as the Endless group
// does each time the player reaches a new block: opened again, its row shows every member.
#include "flow/flow_fixture.h"
#include "game/game_context.h"
#include "ui/group_item.h"
#include "ui/ui_controller.h"
#include "ui/ui_level_screen.h"

namespace {

class LevelListGrowth : public FlowTest {
 protected:
  void openList() {
    game.ui->BtnLvOnClick();
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isSelectLevel; }, 1.0));
    h->runFor(1.5);
  }
  void closeList() {
    game.ui->BtnBackLvOnClick();
    h->runFor(1.5);
  }
  size_t tilesOfGroup(int group) const {
    for (GroupItem* row : GameContext::current().levelScreen->lstGroupItem)
      if (row->groupMember == group) return row->lstMember.size();
    return 0;
  }
};

TEST_F(LevelListGrowth, AGroupThatGainedAMemberShowsItWhenTheListOpensAgain) {
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  h->runFor(1.2);
  openList();
  ASSERT_EQ(tilesOfGroup(1), 1u);
  closeList();

  LevelMapManager& catalogue = *LevelMapManager::Ins;
  catalogue.lstGroupLv[1].lstMember.push_back(catalogue.lstGroupLv[1].lstMember[0]);
  catalogue.lstLevelAll.lstGroup[1].lstMember.push_back(
      catalogue.lstLevelAll.lstGroup[1].lstMember[0]);
  openList();
  EXPECT_EQ(tilesOfGroup(1), 2u);
  EXPECT_EQ(tilesOfGroup(0), 2u) << "the other rows stay as they were";
}

}  // namespace
