// The game screen's own rules on the harness: booster badges follow the stocks, the free gift
// button follows "FreeGift", the bonus-word list shows the level's words (and nothing while a
// word is being traced), and a member's decoration replaces the previous member's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/map_manager.h"
#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/game_screen_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"
#include "ui/ui_game_screen.h"

namespace {

class GameScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content_ = std::make_unique<test::FixtureContent>("board");
    ASSERT_FALSE(content_->fault()) << *content_->fault();
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    h = std::make_unique<test::Harness>();
  }
  void TearDown() override {
    h.reset();
    engine::log::setSink(nullptr);
    content_.reset();
  }
  void boot() {
    h->load([&](engine::View& scene) {
      built = scene::BuildGameScreen(scene, h->app().canvasSize().y, nullptr);
    });
    h->runFrames(1);
  }
  static engine::PrefsStore& prefs() { return engine::current().prefs; }
  std::vector<std::string> listedWords() const {
    std::vector<std::string> out;
    for (const auto& child : built.game->groupBonus->children())
      if (child->activeSelf())
        out.push_back(child->getComponentInChildren<engine::Text>(true)->text());
    return out;
  }

  std::unique_ptr<test::Harness> h;
  scene::GameScreenScene built;

 private:
  std::unique_ptr<test::FixtureContent> content_;
};

TEST_F(GameScreenTest, BoosterBadgesShowThePriceWithoutStockAndTheCountWithIt) {
  prefs().setInt("HintRnd", 0);
  prefs().setInt("HintChs", 2);
  prefs().setInt("Rocket", -1);  // a negative stock reads as none
  boot();
  UIGameScreen* g = built.game;
  g->CheckSupport();
  EXPECT_TRUE(g->coinHintRnd->activeSelf());
  EXPECT_FALSE(g->numHintRnd->activeSelf());
  EXPECT_EQ(g->imgHint->picture, g->hintCoin);
  EXPECT_FALSE(g->coinHintChs->activeSelf());
  EXPECT_TRUE(g->numHintChs->activeSelf());
  EXPECT_EQ(g->txtNumHintChs->text(), "2");
  EXPECT_EQ(g->imgBulleye->picture, g->bullEyeNor);
  EXPECT_TRUE(g->coinRocket->activeSelf());
  EXPECT_EQ(g->imgRocket->picture, g->rocketCoin);

  // A gift of one hint: the stock badge with "1" and the normal icon.
  prefs().setInt("HintRnd", 1);
  g->CheckSupport();
  EXPECT_FALSE(g->coinHintRnd->activeSelf());
  EXPECT_TRUE(g->numHintRnd->activeSelf());
  EXPECT_EQ(g->txtNumHintRnd->text(), "1");
  EXPECT_EQ(g->imgHint->picture, g->hintNor);
}

TEST_F(GameScreenTest, TheFreeGiftButtonHidesFromTheFifthGift) {
  boot();
  for (auto [gifts, shown] :
       std::vector<std::pair<int, bool>>{{0, true}, {4, true}, {5, false}, {9, false}}) {
    prefs().setInt("FreeGift", gifts);
    built.game->CheckFreeGift();
    EXPECT_EQ(built.game->btnFreeGift->activeSelf(), shown) << gifts;
  }
}

TEST_F(GameScreenTest, TheBonusWordListShowsTheWordsInTheOrderFound) {
  boot();
  UIGameScreen* g = built.game;
  // Empty first: it opens with no entries.
  g->BtnDictOnClick();
  h->runFor(0.4);
  EXPECT_TRUE(g->popupBonusWord->activeSelf());
  EXPECT_FLOAT_EQ(g->popupBonusWord->scale().x, 1.0f);
  EXPECT_TRUE(listedWords().empty());

  g->BtnCloseBonusWord();
  h->runFor(0.3);
  EXPECT_FALSE(g->popupBonusWord->activeSelf());

  built.board->RestorePlay().RestoreBonusWords({"TEN", "NET", "TEE"});
  g->BtnDictOnClick();
  h->runFor(0.4);
  EXPECT_EQ(listedWords(), (std::vector<std::string>{"TEN", "NET", "TEE"}));
  g->BtnCloseBonusWord();
  h->runFor(0.3);

  // Reopened with fewer words (a new level): the old entries go back to the pool.
  built.board->RestorePlay().RestoreBonusWords({"ON"});
  g->BtnDictOnClick();
  h->runFor(0.4);
  EXPECT_EQ(listedWords(), (std::vector<std::string>{"ON"}));
}

TEST_F(GameScreenTest, TheBonusWordListIgnoresPressesWhileTracing) {
  boot();
  built.board->isChoosing = true;
  built.game->BtnDictOnClick();
  h->runFor(0.4);
  EXPECT_FALSE(built.game->popupBonusWord->activeSelf());
}

TEST_F(GameScreenTest, AMemberWithoutDecorationRemovesThePreviousOne) {
  boot();
  UIGameScreen* g = built.game;
  // The fixture's first member ("dawn.jpg") gets a decoration; its second ("noon.jpg") none.
  engine::View* templ = g->decorationTemplates->addChild("dawn");
  templ->addChild("Flake");
  built.board->RestorePlay().MoveTo(0, 1, built.board->lv);
  g->ShowScreen();
  ASSERT_NE(g->effBg, nullptr);
  EXPECT_EQ(g->effBg->parent(), built.root);
  EXPECT_EQ(g->effBg->siblingIndex(), 0);
  EXPECT_TRUE(g->effBg->activeInHierarchy());
  h->runFrames(2);

  built.board->RestorePlay().MoveTo(0, 2, built.board->lv);
  g->ShowScreen();
  h->runFrames(2);
  EXPECT_EQ(g->effBg, nullptr);
  EXPECT_EQ(built.root->find("dawn"), nullptr);
  // Without a "bg/" picture in the fixture the background is the group's gradient.
  EXPECT_TRUE(g->bg->picture.empty());
  EXPECT_TRUE(g->bg->gradient.has_value());
}

}  // namespace
