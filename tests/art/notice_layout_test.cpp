// The notices that drop in over a level in play: each pill holds its whole text and keeps clear
// of the back arrow, the coin counter, the captions and the grid (drawn by the software
// renderer, so a text wider than its pill shows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/rendered_frame.h"
#include "board/map_manager.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/text.h"
#include "engine/view.h"
#include "flow/flow_fixture.h"
#include "ui/ui_controller.h"

namespace {

// Boots the game into a level, shows each notice in turn and checks it in two ways: by layout,
// comparing the pill's box with those of the controls and the grid, and by pixels, comparing a
// frame with the label's ink to one without. Both checks use canvas units with a centre origin and
// y up, so a pixel is mapped back before it is held against the pill. All frames come from one
// offscreen target, made on first use and dropped in TearDown.
struct Box {
  float left, right, bottom, top;
  bool overlaps(const Box& o) const {
    // Strict comparisons: a pill whose right edge is at x = 100 does not overlap a control that
    // starts at 100.
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  bool holds(engine::Vec2 p) const {
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
  }
};

// Takes the canvas position as the middle of the view: size 400 x 80 at (0, 300) gives x from -200
// to 200 and y from 260 to 340. No scale is applied, so a view has to be at rest at its full size.
Box boxOf(const engine::View* v) {
  const engine::Vec2 c = v->canvasPosition(), half = v->size() * 0.5f;
  return {c.x - half.x, c.x + half.x, c.y - half.y, c.y + half.y};
}

class NoticeLayout : public FlowTest {
 protected:
  // Frame copies the pixels out of the surface, so an earlier frame stays valid when the next call
  // draws over the same target.
  arttest::Frame shoot() {
    if (!target_) {
      target_ = std::make_unique<engine::OffscreenTarget>(1080, 1920);
      renderer_ = std::make_unique<engine::SdlRenderer>(target_->renderer());
    }
    renderer_->render(h->app().root(), h->app().canvasSize());
    return arttest::Frame(target_->surface(), 1.0f);
  }
  void TearDown() override {
    // The renderer draws through the target's SDL renderer, so it has to go first.
    renderer_.reset();
    target_.reset();
    FlowTest::TearDown();
  }

  std::unique_ptr<engine::OffscreenTarget> target_;

 private:
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(NoticeLayout, EachNoticeHoldsItsTextAndCoversNoControlCaptionOrGrid) {
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 1, 2);
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  h->runFor(0.7);
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  h->runFor(0.6);

  UIController* ui = game.ui;
  const std::vector<const engine::View*> keepClear{
      ui->btnBackGame, ui->gameScreen->find("TopBar/CoinCounter"), game.board->zone,
      ui->gameScreen->find("Board/CaptionPlate")};
  // find() can come back empty and boxOf dereferences its view, so a renamed path stops the test
  // here.
  for (const engine::View* v : keepClear) ASSERT_NE(v, nullptr);

  struct Case {
    const char* text;
    engine::View* notice;
    std::function<void()> show;
  };
  const std::vector<Case> cases{
      {"Bonus word already found", ui->BonusWordWarning, [ui] { ui->ShowBonusWordWarning(); }},
      {"Not enough coins", ui->LetterWarning, [ui] { ui->ShowNotEnoughCoins(); }},
      {"No 2 letter words", ui->LetterWarning, [ui] { ui->ShowLetterWarning("2"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    c.show();
    h->runFor(0.5);  // dropped in and resting
    auto* label = c.notice->getComponentInChildren<engine::Text>(true);
    ASSERT_EQ(label->plainText(), c.text);
    const Box pill = boxOf(c.notice);
    for (const engine::View* v : keepClear) EXPECT_FALSE(pill.overlaps(boxOf(v))) << v->name();

    const arttest::Frame with = shoot();
    // CW_KEEP_RENDER_SHOTS=DIR keeps each notice's frame for a look.
    if (const char* keep = std::getenv("CW_KEEP_RENDER_SHOTS"))
      target_->savePng(std::filesystem::path(keep) / (std::string("notice_") + c.text + ".png"));
    const engine::Color ink = label->color;
    // Only the ink's alpha changes and no frame runs between the two shots, so nothing moves and
    // the glyphs are the only difference.
    label->color = ink.withAlpha(0);
    const arttest::Frame without = shoot();
    label->color = ink;
    int glyphPixels = 0, outside = 0;
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x) {
        // The difference sums three channels, so 0.1 is about 25 steps of 255 in total; fainter
        // edge pixels are not counted.
        if (arttest::difference(with.at(x, y), without.at(x, y)) < 0.1f) continue;
        ++glyphPixels;
        // The inverse of Frame::toPixels at one pixel per unit: on a 1080 x 1920 frame, pixel (0,
        // 0) is canvas (-540, 960).
        const engine::Vec2 canvas{x - with.width() / 2.0f, with.height() / 2.0f - y};
        if (!pill.holds(canvas)) ++outside;
      }
    // Without this, a label that drew nothing would pass, since no pixel would be outside either.
    EXPECT_GT(glyphPixels, 500);
    EXPECT_EQ(outside, 0);
    h->runFor(2.5);  // gone again before the next one
  }
}

}  // namespace
