// The board stays readable on every background picture: each picture of the set is drawn behind
// a level in play by the software renderer, and the hidden squares and the level caption are
// measured against what lies behind them (relative luminance contrast as the web's accessibility
// rules define it): 3:1 for a square, 4.5:1 for the caption's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "art/rendered_frame.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/game_screen_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"
#include "support/recording_board_host.h"
#include "ui/ui_game_screen.h"

namespace {

using arttest::contrast;
using arttest::Frame;
using arttest::luminance;
using arttest::Rgb;

constexpr int kWidth = 1080, kHeight = 1920;  // a pixel per layout unit
constexpr float kPixelsPerUnit = kWidth / 1080.0f;

// The picture set's keys, read from the shipped list before the fixture takes the resources.
std::vector<std::string> pictureKeys() {
  std::vector<std::string> keys;
  auto text = engine::current().resources.readText("bg_thumbnail");
  if (!text) return keys;
  const size_t end = text->find(']');
  for (size_t at = text->find('"', text->find('[')); at != std::string::npos && at < end;) {
    const size_t close = text->find('"', at + 1);
    keys.push_back(text->substr(at + 1, close - at - 1));
    at = text->find('"', close + 1);
  }
  return keys;
}

class BoardContrast : public ::testing::Test {
 protected:
  void SetUp() override {
    keys_ = pictureKeys();
    const auto shippedRoots = engine::current().resources.roots();
    content_ = std::make_unique<test::FixtureContent>("board");
    ASSERT_FALSE(content_->fault()) << *content_->fault();
    // The fixture's levels in front of the shipped pictures.
    auto roots = engine::current().resources.roots();
    roots.insert(roots.end(), shippedRoots.begin(), shippedRoots.end());
    engine::current().resources.setRoots(roots);
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    host_ = std::make_unique<test::RecordingBoardHost>();
    h_ = std::make_unique<test::Harness>();
    h_->load([&](engine::View& scene) {
      built_ = scene::BuildGameScreen(scene, h_->app().canvasSize().y, nullptr);
    });
    engine::current().prefs.setInt("Tut1", 2);
    h_->runFrames(2);
  }
  void TearDown() override {
    renderer_.reset();
    target_.reset();
    h_.reset();
    host_.reset();
    engine::log::setSink(nullptr);
    content_.reset();
  }

  void open(int shown) {
    built_.board->LoadMap(0, 1, 1, shown);
    h_->runFor(0.35);
    built_.board->ShowStartGame();
    ASSERT_TRUE(h_->runUntil([this] { return built_.board->isMapLoaded; }, 2.0));
    h_->runFor(0.5);  // the captions and squares have grown and faded in
  }

  Frame shoot() {
    if (!target_) {
      target_ = std::make_unique<engine::OffscreenTarget>(kWidth, kHeight);
      renderer_ = std::make_unique<engine::SdlRenderer>(target_->renderer());
    }
    renderer_->render(h_->app().root(), h_->app().canvasSize());
    // CW_KEEP_RENDER_SHOTS=DIR keeps the last frame for a look.
    if (const char* keep = std::getenv("CW_KEEP_RENDER_SHOTS"))
      target_->savePng(std::filesystem::path(keep) / "board_contrast.png");
    return Frame(target_->surface(), kPixelsPerUnit);
  }

  void showPicture(const std::string& key) {
    built_.game->bg->picture = "bg/" + key;
    built_.game->bg->color = engine::Color::white();
  }

  std::vector<Cell*> hiddenSquares() const {
    std::vector<Cell*> out;
    for (Cell* c : built_.board->lstCellAnswer)
      if (!c->isCheck()) out.push_back(c);
    return out;
  }

  // A square stands out where its edge meets the picture: at every point along its straight
  // edges, the face just inside or the rim just outside must part from the picture behind it
  // (one may blend in where the other does not; the middle may carry a coin). The weakest 6 %
  // of the points are let go: where the rim crosses the rim of the sun or a star, a few pixels
  // blend in whatever the square's colours, and the eye follows the edge past them.
  static float squareContrast(const Frame& with, const Frame& behind, const Cell& cell) {
    const engine::Vec2 centre = test::Harness::canvasPositionOf(cell.view());
    const float half = cell.view()->size().x / 2;
    const float radius = cell.background->cornerRadius;
    auto at = [&](engine::Vec2 p) { return contrast(with.at(p), behind.at(p)); };
    const float face = half - 4, rim = half + cell.background->outlineWidth / 2;
    std::vector<float> points;
    for (float t = -half + radius; t <= half - radius; t += 1 / kPixelsPerUnit)
      for (engine::Vec2 side :
           {engine::Vec2{0, 1}, engine::Vec2{0, -1}, engine::Vec2{1, 0}, engine::Vec2{-1, 0}}) {
        const engine::Vec2 along{side.y * t, side.x * t};
        points.push_back(
            std::max(at(centre + along + side * face), at(centre + along + side * rim)));
      }
    std::sort(points.begin(), points.end());
    return points[points.size() * 6 / 100];
  }

  // White text against the brightest pixel of what lies behind its glyphs.
  static float captionContrast(const Frame& with, const Frame& withoutText,
                               const engine::Text& text) {
    const engine::Vec2 centre = test::Harness::canvasPositionOf(text.view());
    const engine::Vec2 half = text.view()->size() * 0.5f;
    const arttest::PixelPoint lo = with.toPixels({centre.x - half.x, centre.y + half.y});
    const arttest::PixelPoint hi = with.toPixels({centre.x + half.x, centre.y - half.y});
    int minX = hi.x, maxX = lo.x, minY = hi.y, maxY = lo.y;
    for (int y = lo.y; y <= hi.y; ++y)
      for (int x = lo.x; x <= hi.x; ++x) {
        const Rgb a = with.at(x, y), b = withoutText.at(x, y);
        if (arttest::difference(a, b) < 0.2f) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    if (minX > maxX) return 0;  // no glyph drawn at all
    float brightest = 0;
    Rgb worst{0, 0, 0};
    for (int y = minY - 2; y <= maxY + 2; ++y)
      for (int x = minX - 2; x <= maxX + 2; ++x)
        if (const float l = luminance(withoutText.at(x, y)); l > brightest) {
          brightest = l;
          worst = withoutText.at(x, y);
        }
    return contrast({text.color.r, text.color.g, text.color.b}, worst);
  }

  std::vector<std::string> keys_;
  std::unique_ptr<test::FixtureContent> content_;
  std::unique_ptr<test::RecordingBoardHost> host_;
  std::unique_ptr<test::Harness> h_;
  scene::GameScreenScene built_;
  std::unique_ptr<engine::OffscreenTarget> target_;
  std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_F(BoardContrast, HiddenSquaresAndTheCaptionReadOnEveryPicture) {
  ASSERT_EQ(keys_.size(), 92u);
  // Dark squares before shown level 9, light ones from there on.
  for (int shown : {3, 9}) {
    open(shown);
    const std::vector<Cell*> squares = hiddenSquares();
    ASSERT_GE(squares.size(), 3u);
    engine::Text* caption = built_.board->txtLevel;
    engine::Text* member = built_.board->txtMember;
    const std::string level = caption->text(), name = member->text();
    for (const std::string& key : keys_) {
      SCOPED_TRACE(key + " at shown level " + std::to_string(shown));
      showPicture(key);
      const Frame with = shoot();
      built_.board->zone->setActive(false);
      const Frame behind = shoot();
      built_.board->zone->setActive(true);
      for (const Cell* c : squares) EXPECT_GE(squareContrast(with, behind, *c), 3.0f);

      caption->setText("");
      member->setText("");
      const Frame withoutText = shoot();
      caption->setText(level);
      member->setText(name);
      EXPECT_GE(captionContrast(with, withoutText, *caption), 4.5f);
      EXPECT_GE(captionContrast(with, withoutText, *member), 4.5f);
    }
  }
}

}  // namespace
