// Whole frames drawn by the software renderer, written as PNG files and read back: where things
// land on the canvas, the letterbox bars, fills, rotation, clipping, lines and text.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/particles.h"
#include "engine/run_loops.h"
#include "engine/scroll_view.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/temp_dir.h"
#include "engine/text.h"
#include "engine/view.h"
#include "support/placeholder_scene.h"

namespace engine {
namespace {

struct Rgba {
  int r, g, b, a;
};

// A PNG read back as RGBA, with pixel lookups.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) {
    if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  bool valid() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgba at(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

int byte(float v) { return static_cast<int>(v * 255 + 0.5f); }

bool close(Rgba actual, Color expected, int tolerance) {
  return std::abs(actual.r - byte(expected.r)) <= tolerance &&
         std::abs(actual.g - byte(expected.g)) <= tolerance &&
         std::abs(actual.b - byte(expected.b)) <= tolerance;
}

::testing::AssertionResult near(Rgba actual, Color expected, int tolerance = 12) {
  const int r = byte(expected.r), g = byte(expected.g), b = byte(expected.b);
  if (close(actual, expected, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.r << "," << actual.g << "," << actual.b
                                       << ") want (" << r << "," << g << "," << b << ")";
}

View* addImage(View* parent, Vec2 pos, Vec2 size, Color color,
               ImageShape shape = ImageShape::Rect) {
  View* v = parent->addChild("image");
  v->setLocalPosition(pos.x, pos.y);
  v->setSize(size);
  auto* image = v->addComponent<Image>();
  image->color = color;
  image->shape = shape;
  return v;
}

class RenderScreenshot : public ::testing::Test {
 protected:
  // A square 400 x 400 output: the canvas is 1080 x 1440 units, 300 px wide, with 50 px bars
  // on either side. Canvas unit (x, y) (centre origin, y up) lands on output pixel
  // (200 + x * k, 200 - y * k) with k = 300 / 1080.
  static constexpr int kSide = 400;
  static constexpr float k = 300.0f / 1080.0f;
  static int px(float x) { return static_cast<int>(200 + x * k); }
  static int py(float y) { return static_cast<int>(200 - y * k); }

  Picture shoot() {
    OffscreenTarget target(kSide, kSide);
    EXPECT_TRUE(target.valid()) << target.error();
    SdlRenderer renderer(target.renderer());
    EXPECT_TRUE(renderer.fontsReady()) << renderer.fontError();
    renderer.render(app.root(), app.canvasSize());
    const auto file = dir.path() / "frame.png";
    EXPECT_TRUE(target.savePng(file)) << target.error();
    // CW_KEEP_RENDER_SHOTS=DIR keeps each frame for a look.
    if (const char* keep = std::getenv("CW_KEEP_RENDER_SHOTS")) {
      std::error_code ec;
      std::filesystem::copy_file(
          file,
          std::filesystem::path(keep) /
              (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               ".png"),
          std::filesystem::copy_options::overwrite_existing, ec);
    }
    return Picture(file);
  }

  enginetest::TempDir dir;
  App app{{1080, 1440}};
};

TEST_F(RenderScreenshot, ShapesLandWhereTheCanvasSaysBetweenTheBars) {
  View& root = app.root();
  addImage(&root, {-270, 360}, {200, 200}, Color::hex(0xFF0000));                // red square
  View* turned = addImage(&root, {270, 360}, {200, 200}, Color::hex(0x0000FF));  // blue diamond
  turned->setRotation(45);
  View* pie = addImage(&root, {0, -300}, {300, 300}, Color::hex(0x00C000), ImageShape::Circle);
  pie->getComponent<Image>()->fillMethod = FillMethod::Radial;
  pie->getComponent<Image>()->fillAmount = 0.5f;  // the right half, swept clockwise from the top
  View* bar = addImage(&root, {0, 0}, {800, 60}, Color::hex(0xFFFF00));
  bar->getComponent<Image>()->fillMethod = FillMethod::Horizontal;
  bar->getComponent<Image>()->fillAmount = 0.25f;  // from the left edge to x = -200

  const Picture shot = shoot();
  ASSERT_TRUE(shot.valid());
  ASSERT_EQ(shot.width(), kSide);
  // The bars and the bare canvas share one colour; a shape poking past the canvas is covered.
  const Color canvas = Color::hex(0x1B1D2A);
  EXPECT_TRUE(near(shot.at(10, 200), canvas));
  EXPECT_TRUE(near(shot.at(390, 10), canvas));
  EXPECT_TRUE(near(shot.at(60, 390), canvas));

  EXPECT_TRUE(near(shot.at(px(-270), py(360)), Color::hex(0xFF0000)));
  EXPECT_TRUE(near(shot.at(px(-270 + 90), py(360 - 90)), Color::hex(0xFF0000)));
  EXPECT_TRUE(near(shot.at(px(-270 + 120), py(360)), canvas));

  // The diamond covers its centre and the middle of its edges' extension, not its old corners.
  EXPECT_TRUE(near(shot.at(px(270), py(360)), Color::hex(0x0000FF)));
  EXPECT_TRUE(near(shot.at(px(270), py(360 + 130)), Color::hex(0x0000FF)));
  EXPECT_TRUE(near(shot.at(px(270 + 90), py(360 + 90)), canvas));

  EXPECT_TRUE(near(shot.at(px(60), py(-300)), Color::hex(0x00C000)));
  EXPECT_TRUE(near(shot.at(px(-60), py(-300)), canvas));
  EXPECT_TRUE(near(shot.at(px(0), py(-300 - 160)), canvas));  // outside the circle

  EXPECT_TRUE(near(shot.at(px(-300), py(0)), Color::hex(0xFFFF00)));
  EXPECT_TRUE(near(shot.at(px(-100), py(0)), canvas));
}

TEST_F(RenderScreenshot, ScrollViewsClipAndLinesRunFromStartToEndColour) {
  View& root = app.root();
  View* viewport = addImage(&root, {0, 300}, {400, 200}, Color::hex(0x202020));
  auto* scroll = viewport->addComponent<ScrollView>();
  View* content = viewport->addChild("content");
  content->setSize(400, 800);
  scroll->content = content;
  // A tall child: only the part inside the viewport may show.
  addImage(content, {0, 0}, {300, 2000}, Color::hex(0xFF00FF));

  View* lineView = root.addChild("line");
  auto* line = lineView->addComponent<LineRenderer>();
  line->useWorldSpace = false;
  line->points = {{-400, -400, 0}, {400, -400, 0}};
  line->startColor = Color::hex(0xFF0000);
  line->endColor = Color::hex(0x0000FF);
  line->startWidth = line->endWidth = 60;

  const Picture shot = shoot();
  ASSERT_TRUE(shot.valid());
  EXPECT_TRUE(near(shot.at(px(0), py(300)), Color::hex(0xFF00FF)));
  EXPECT_FALSE(near(shot.at(px(0), py(300 + 140)), Color::hex(0xFF00FF), 40));
  EXPECT_FALSE(near(shot.at(px(0), py(300 - 140)), Color::hex(0xFF00FF), 40));

  EXPECT_TRUE(near(shot.at(px(-390), py(-400)), Color::hex(0xFF0000), 20));
  EXPECT_TRUE(near(shot.at(px(390), py(-400)), Color::hex(0x0000FF), 20));
  const Rgba middle = shot.at(px(0), py(-400));
  EXPECT_GT(middle.r, 80);
  EXPECT_GT(middle.b, 80);
  EXPECT_FALSE(near(shot.at(px(0), py(-400 - 60)), Color::hex(0x800080), 40));  // beyond its width
}

TEST_F(RenderScreenshot, TextLeavesGlyphPixelsInsideItsBox) {
  View* label = app.root().addChild("label");
  label->setSize(900, 200);
  auto* text = label->addComponent<Text>("HELLO <color=#FF0000>RED</color>");
  text->fontSize = 120;
  text->bold = true;
  text->color = Color::white();

  const Picture shot = shoot();
  ASSERT_TRUE(shot.valid());
  int white = 0, red = 0, outside = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 50; x < 350; ++x) {
      const Rgba p = shot.at(x, y);
      const bool inBox = x >= px(-450) && x <= px(450) && y >= py(100) && y <= py(-100);
      if (close(p, Color::white(), 30)) (inBox ? white : outside)++;
      if (close(p, Color::hex(0xFF0000), 30)) (inBox ? red : outside)++;
    }
  EXPECT_GT(white, 100);
  EXPECT_GT(red, 50);
  EXPECT_EQ(outside, 0);
}

TEST(RenderPlaceholder, ScreenshotModeWritesThePulsingButtonAndAClickBurstsIt) {
  enginetest::TempDir dir;
  RunConfig config;
  config.mode = RunConfig::Mode::Screenshot;
  config.window = {270, 480};
  config.screenshotFile = dir.path() / "shot.png";
  config.screenshotAt = 0.5;
  ASSERT_EQ(runGame(config, [](App& app, SceneHooks&) { test::buildPlaceholderScene(app); }), 0);
  const Picture shot(config.screenshotFile);
  ASSERT_TRUE(shot.valid());
  EXPECT_EQ(shot.width(), 270);
  EXPECT_EQ(shot.height(), 480);
  // The button's pink face sits a little below the middle; the sky is light blue at the top.
  EXPECT_TRUE(near(shot.at(135, 240 + 30), Color::hex(0xF25C8A), 24));
  EXPECT_GT(shot.at(135, 5).b, 200);

  // A click on the button throws its burst.
  App app;
  View* button = test::buildPlaceholderScene(app);
  app.step(0);
  auto* burst = app.root().getComponentInChildren<ParticleBurst>();
  ASSERT_NE(burst, nullptr);
  EXPECT_FALSE(burst->isAlive());
  const Vec2 at = button->canvasPosition();
  app.pointerDown(at);
  app.step(1.0 / 60);
  app.pointerUp(at);
  app.step(1.0 / 60);
  EXPECT_TRUE(burst->isAlive());
}

}  // namespace
}  // namespace engine
