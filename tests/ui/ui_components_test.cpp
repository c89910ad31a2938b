// Balance and stock deltas, the flip-book timing and the press highlight.
#include <gtest/gtest.h>

#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/view.h"
#include "support/fresh_game.h"
#include "ui/btn_click_event.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"
#include "ui/ui_sprite_anim_play.h"

namespace {

class StoreTest : public ::testing::Test {
 protected:
  test::FreshGame fresh_;  // this test's own engine and game

  // Looked up through the current engine context on each call, the same route the tested classes'
  // values are read back by.
  engine::PrefsStore& prefs() { return engine::current().prefs; }
};

TEST_F(StoreTest, SetCoinAddsSignedDeltasWithoutClampingAndRefreshesItsLabel) {
  auto root = engine::View::make("UI");
  UIController ui;
  ui.txtCoin = root->addChild("Coin")->addComponent<engine::Text>();
  UIGameScreen game;
  game.txtCoin = root->addChild("GameCoin")->addComponent<engine::Text>();

  struct Case {
    int delta;
    int balance;
  };
  // The deltas add up from an empty store: 0 + 50 = 50, 50 - 100 = -50, a zero delta leaves -50,
  // then -50 + 250 = 200.
  for (Case c : {Case{50, 50}, Case{-100, -50}, Case{0, -50}, Case{250, 200}}) {
    ui.SetCoin(c.delta);
    EXPECT_EQ(prefs().getInt("Coin", 0), c.balance);
    EXPECT_EQ(ui.txtCoin->text(), std::to_string(c.balance));
  }
  // Both classes work on the same "Coin" key, so this starts from the 200 left by ui: 200 - 300 =
  // -100.
  game.SetCoin(-300);
  EXPECT_EQ(prefs().getInt("Coin", 0), -100);
  EXPECT_EQ(game.txtCoin->text(), "-100");
  EXPECT_EQ(ui.txtCoin->text(), "200");  // the other label is refreshed only by its own SetCoin
}

TEST_F(StoreTest, StockDeltasTouchOnlyTheirOwnKey) {
  UIController ui;
  ui.SetHintRnd(2);
  ui.SetHintRnd(-3);
  ui.SetHintChs(1);
  ui.SetRocket(-1);
  EXPECT_EQ(prefs().getInt("HintRnd", 0), -1);
  EXPECT_EQ(prefs().getInt("HintChs", 0), 1);
  EXPECT_EQ(prefs().getInt("Rocket", 0), -1);
  // hasKey is needed here because getInt with a default of 0 could not tell an untouched key from
  // a stored zero.
  EXPECT_FALSE(prefs().hasKey("Coin"));
}

TEST(FlipBook, FourPicturesOverOneSecondShowEachForAQuarter) {
  auto root = engine::View::make("Anim");
  auto* anim = root->addComponent<UISpriteAnimPlay>();
  anim->spriteList = {"a", "b", "c", "d"};
  anim->playTime = 1.0f;
  // The time per picture comes from the list and playTime, so awake() has to follow both
  // assignments: 1.0 / 4 = 0.25.
  anim->awake();
  EXPECT_FLOAT_EQ(anim->playDeltaTime, 0.25f);
  struct Case {
    double t;
    int index;
  };
  // The expected index is the time divided by 0.25, rounded up, modulo 4. So 0.25 still gives 1,
  // 0.3 gives 1.2 and thus 2, and 0.9 gives 3.6, rounded to 4, which wraps to 0. Picture 0 is
  // therefore expected at exactly 0 and then only in the last quarter of each round.
  for (Case c : {Case{0.0, 0}, Case{0.1, 1}, Case{0.25, 1}, Case{0.3, 2}, Case{0.6, 3},
                 Case{0.9, 0}, Case{1.1, 1}, Case{3600.2, 1}}) {
    EXPECT_EQ(anim->IndexAt(c.t), c.index) << c.t;
  }
  anim->spriteList.clear();
  anim->awake();
  EXPECT_EQ(anim->IndexAt(5.0), 0);  // nothing to show, nothing to divide by
}

TEST(PressHighlight, OpaqueWhileHeldTransparentOnRelease) {
  auto root = engine::View::make("Button");
  auto* img = root->addComponent<engine::Image>();
  BtnClickEvent highlight;
  highlight.BtnPointerDown(img);
  EXPECT_EQ(img->color, engine::Color::white());
  highlight.BtnPointerUp(img);
  EXPECT_EQ(img->color, engine::Color::white().withAlpha(0));
  // The screen controller has the same pair of handlers. The image is transparent from the release
  // above, so the opaque check can only pass if this press worked.
  UIController ui;
  ui.BtnPointerDown(img);
  EXPECT_EQ(img->color.a, 1.0f);
  ui.BtnPointerUp(img);
  EXPECT_EQ(img->color.a, 0.0f);
  highlight.BtnPointerDown(nullptr);  // an unwired button is harmless
}

}  // namespace
