#include <algorithm>

#include "board/map_manager.h"
#include "board/pool.h"
#include "complete_fixture.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/time.h"
#include "ui/change_member_screen.h"
#include "ui/coin_shower.h"

// The end of a member on a first-time pass: the gift box clip lifts the box out of the bar,
// opens it and waits 2 s; Collect then shows the gift arrive (the level's end paid it).
class GiftBoxTest : public CompleteTest {
 protected:
  // Shows the end of "Dawn" (3 levels) as global level `shown` and waits for Collect.
  void showMemberEnd(int shown) {
    prefs().setInt("MaxLevel", shown + 1);
    prefs().setInt("MaxGroup", 0);
    prefs().setInt("MaxMember", 2);
    prefs().setInt("MaxMemberAll", 2);
    prefs().setInt("Level", 0);
    show({.level = 2, .shown = shown});
    ASSERT_EQ(clip().currentState(), "Result_Open_GiftBox");
    ASSERT_TRUE(h->runUntil([&] { return clip().speed == 0; }, 3.0));
    ASSERT_TRUE(h->runUntil([&] { return !clip().isPlaying(); }, 5.0));
  }
};

TEST_F(GiftBoxTest, TheBoxLeavesTheBarOpensAndTheClipWaitsTwoSeconds) {
  prefs().setInt("MaxLevel", 20);
  show({.level = 2, .shown = 19});
  engine::View* box = screen().lstObj[UICompleteScreen::kGiftBox];
  EXPECT_EQ(textOf(screen().txtReward), "+25 Coin");
  EXPECT_EQ(screen().imgReward->picture, screen().imgCoin);
  ASSERT_TRUE(h->runUntil([&] { return clip().speed == 0; }, 3.0));
  EXPECT_EQ(box->parent(), complete.screen->view());
  const double paused = engine::current().time.timeAsDouble();
  ASSERT_TRUE(h->runUntil([&] { return screen().anim->currentState() == "GiftBoxOpen"; }, 1.0));
  EXPECT_NEAR(engine::current().time.timeAsDouble() - paused, 0.5, 0.05);
  EXPECT_FALSE(screen().progressBar->activeSelf());
  ASSERT_TRUE(h->runUntil([&] { return clip().speed > 0; }, 3.0));
  EXPECT_NEAR(engine::current().time.timeAsDouble() - paused, 2.5, 0.05);
  EXPECT_NEAR(box->localPosition().x, 0.0f, 0.5f);
  EXPECT_NEAR(box->scale().x, 1.0f, 1e-4f);
  ASSERT_TRUE(h->runUntil([&] { return !clip().isPlaying(); }, 3.0));
  EXPECT_TRUE(screen().btnCollect->activeInHierarchy());
  EXPECT_FALSE(screen().btnNext->activeInHierarchy());
  EXPECT_FALSE(screen().progressBar->activeSelf());
  // Opened it stays while the player takes a look before Collect.
  for (int i = 0; i < 4; ++i) {
    h->runFor(0.5);
    EXPECT_EQ(screen().anim->currentState(), "GiftBoxOpen") << i;
    engine::View* lid = box->find("Box/Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_LT(lid->opacity(), 0.01f) << i;
    EXPECT_TRUE(box->find("Box/Inside")->activeSelf()) << i;  // the open top shows
  }
}

// Level 19: the level's end paid the 25 coins; Collect showers 25 coin views 0.01 s apart and
// the coin label counts them in right after the 25th while they still fly. The balance never
// moves, and a second press does nothing.
TEST_F(GiftBoxTest, CollectShowersTheTwentyFiveCoinsTheLevelsEndPaid) {
  prefs().setInt("Coin", 35);
  showMemberEnd(19);
  EXPECT_EQ(textOf(ui->txtCoin), "10");  // the gift's coins are still to come
  h->tap(screen().btnCollect);
  screen().BtnCollectOnClick();
  int launched = 0, framesAfterLast = -1, flyingWhenShown = 0;
  std::vector<std::string> labels{textOf(ui->txtCoin)};
  ASSERT_TRUE(h->runUntil(
      [&] {
        launched =
            std::max(launched, static_cast<int>(complete.screen->groupEffCoin->childCount()));
        if (launched == UICompleteScreen::kShowerCoins) ++framesAfterLast;
        if (labels.back() != textOf(ui->txtCoin)) {
          labels.push_back(textOf(ui->txtCoin));
          flyingWhenShown = activeCoinViews();
          EXPECT_EQ(framesAfterLast, 1);
        }
        return changeMemberScreen() != nullptr;
      },
      3.0));
  EXPECT_EQ(launched, UICompleteScreen::kShowerCoins);
  EXPECT_EQ(labels, (std::vector<std::string>{"10", "35"}));
  EXPECT_EQ(coins(), 35);
  EXPECT_GT(flyingWhenShown, 0);
  EXPECT_FALSE(complete.screen->view()->activeSelf());
  EXPECT_EQ(activeCoinViews(), 0);
  EXPECT_GE(ui->groupEffCoin->childCount(), 1u);  // arrived coins go to the controller's pool
}

// The coins of every shower come to rest in the controller's group; gift after gift it keeps
// a bounded pool, not every coin that ever landed.
TEST_F(GiftBoxTest, LandedShowerCoinsKeepTheControllersPoolBounded) {
  for (int gift = 0; gift < 4; ++gift) {
    Pool::Recycle(complete.screen->groupEffCoin);
    for (int i = 0; i < UICompleteScreen::kShowerCoins; ++i) {
      engine::View* coin =
          coin_shower::Spawn(*complete.screen->effCoin, complete.screen->groupEffCoin);
      coin_shower::Land(coin);
      EXPECT_FALSE(coin->activeSelf());
    }
    h->runFrames(1);
    EXPECT_LE(ui->groupEffCoin->childCount(), coin_shower::kRestingCoins) << gift;
  }
  EXPECT_GE(ui->groupEffCoin->childCount(), size_t(UICompleteScreen::kShowerCoins));
}

// The stock was paid with the level's end; Collect only shows it and moves on.
TEST_F(GiftBoxTest, LevelTwentyShowsTwoBullseyesAndLevelFortyEightARocket) {
  struct Case {
    int shown;
    const char* key;
    const char* text;
  };
  for (const Case& c : {Case{20, "HintChs", "+2 Bullseye"}, Case{48, "Rocket", "+1 Rocket"}}) {
    SCOPED_TRACE(c.shown);
    prefs().setInt(c.key, 1);
    showMemberEnd(c.shown);
    EXPECT_EQ(textOf(screen().txtReward), c.text);
    screen().BtnCollectOnClick();
    screen().BtnCollectOnClick();
    h->runFrames(2);
    EXPECT_EQ(prefs().getInt(c.key, 0), 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(activeCoinViews(), 0);
    EXPECT_NE(changeMemberScreen(), nullptr);
    // Let this member change finish before the next case.
    ASSERT_TRUE(h->runUntil([&] { return changeMemberScreen() == nullptr; }, 6.0));
  }
}

// After the gift: the finished member's picture gives way to the next one's, its name and
// level range appear, and about 4 s on the next member's first level opens and the complete
// screen goes.
TEST_F(GiftBoxTest, MemberChangeOpensTheNextMembersFirstLevel) {
  showMemberEnd(20);
  screen().BtnCollectOnClick();
  h->runFrames(1);
  engine::View* change = changeMemberScreen();
  ASSERT_NE(change, nullptr);
  auto* cm = change->getComponent<ChangeMemberScreen>();
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(textOf(cm->txtGroup), "Sunrise");
  EXPECT_EQ(textOf(cm->txtMember), "Noon");
  EXPECT_EQ(textOf(cm->txtLv), "Level 4-5");
  EXPECT_EQ(cm->txtLv->color.a, 0.0f);
  EXPECT_EQ(cm->imgOldMember->picture, "bg/dawn");
  EXPECT_EQ(cm->imgNewMember->picture, "bg/noon");
  EXPECT_FLOAT_EQ(cm->imgNewMember->view()->scale().x, 0.5f);

  h->runFor(3.0);
  EXPECT_NEAR(cm->imgNewMember->view()->localPosition().x, cm->center->localPosition().x, 0.5f);
  EXPECT_NEAR(cm->txtLv->color.a, 1.0f, 1e-3f);
  EXPECT_TRUE(complete.root->activeSelf());
  ASSERT_TRUE(h->runUntil([&] { return !complete.root->activeSelf(); }, 1.5));
  EXPECT_EQ(board->groupLv, 0);
  EXPECT_EQ(board->idgroup, 2);
  EXPECT_EQ(board->lv, 0);
  EXPECT_TRUE(ui->gameScreen->activeSelf());
  ASSERT_TRUE(h->runUntil([&] { return changeMemberScreen() == nullptr; }, 1.0));
}
