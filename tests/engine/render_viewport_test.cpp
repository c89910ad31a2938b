#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl_platform.h"
#include "engine/viewport.h"

namespace engine {
namespace {

TEST(RenderViewport, CanvasHeightAndBarsFollowTheOutput) {
  struct Case {
    int w, h;
    float canvasHeight, scale, offsetX, offsetY;
  };
  for (const Case& c : {
           Case{540, 960, 1920, 0.5f, 0, 0},  // 9:16 fills the output
           Case{1080, 1920, 1920, 1.0f, 0, 0},
           Case{1080, 2400, 2400, 1.0f, 0, 0},  // a tall phone keeps its full height
           Case{1000, 1000, 1440, 1000.0f / 1440, (1000 - 750) / 2.0f, 0},  // bars left and right
           Case{1920, 1080, 1440, 0.75f, (1920 - 810) / 2.0f, 0},
           Case{500, 2000, 2520, 500.0f / 1080, 0,
                (2000 - 2520 * 500.0f / 1080) / 2},  // top/bottom
       }) {
    const Viewport v = Viewport::forOutput(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(v.canvasWidth, 1080);
    EXPECT_NEAR(v.canvasHeight, c.canvasHeight, 1e-3);
    EXPECT_NEAR(v.scale, c.scale, 1e-5);
    EXPECT_NEAR(v.offsetX, c.offsetX, 1e-3);
    EXPECT_NEAR(v.offsetY, c.offsetY, 1e-3);
  }
}

TEST(RenderViewport, WindowPointsMapToCanvasUnitsThroughTheBars) {
  struct Case {
    int windowW, windowH, outputW, outputH;
    Vec2 window, canvas;
    bool inside;
  };
  for (const Case& c : {
           Case{540, 960, 540, 960, {0, 0}, {0, 0}, true},
           Case{540, 960, 540, 960, {270, 480}, {540, 960}, true},
           Case{540, 960, 1080, 1920, {270, 480}, {540, 960}, true},  // high-density output
           // Square window: the canvas is 750 px wide, starting 125 px in.
           Case{1000, 1000, 1000, 1000, {200, 1}, {108, 1.44f}, true},
           Case{1000, 1000, 1000, 1000, {500, 500}, {540, 720}, true},
           Case{1000, 1000, 1000, 1000, {50, 500}, {-108, 720}, false},  // on the left bar
           // Very tall window: bars above and below.
           Case{500, 2000, 500, 2000, {250, 1000}, {540, 1260}, true},
           Case{500, 2000, 500, 2000, {250, 10}, {540, 1260 - 990 * 1080 / 500.0f}, false},
       }) {
    const Viewport v = Viewport::forOutput(c.outputW, c.outputH);
    const Vec2 canvas =
        v.outputToCanvas(windowToOutput(c.window, c.windowW, c.windowH, c.outputW, c.outputH));
    SCOPED_TRACE(std::to_string(c.window.x) + "," + std::to_string(c.window.y));
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01);
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01);
    EXPECT_EQ(v.containsCanvasPoint(canvas), c.inside);
    const Vec2 back = v.canvasToOutput(canvas);
    const Vec2 output = windowToOutput(c.window, c.windowW, c.windowH, c.outputW, c.outputH);
    EXPECT_NEAR(back.x, output.x, 0.01);
    EXPECT_NEAR(back.y, output.y, 0.01);
  }
}

TEST(RenderViewport, DegenerateOutputDoesNotDivideByZero) {
  const Viewport v = Viewport::forOutput(0, 0);
  EXPECT_GT(v.scale, 0);
  EXPECT_EQ(windowToOutput({10, 10}, 0, 0, 100, 100), (Vec2{10, 10}));
}

TEST(RenderPlatform, KeysAndTypedTextReachTheGameAsItExpects) {
  struct Case {
    int sdl;
    Key key;
  };
  for (const Case& c : {Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Digit0},
                        Case{SDLK_9, Key::Digit9}, Case{SDLK_SPACE, Key::Space},
                        Case{SDLK_RETURN, Key::Enter}, Case{SDLK_KP_ENTER, Key::Enter},
                        Case{SDLK_BACKSPACE, Key::Backspace}, Case{SDLK_ESCAPE, Key::Escape},
                        Case{SDLK_F11, Key::F11}, Case{SDLK_CAPSLOCK, Key::Unknown}})
    EXPECT_EQ(keyFromSdl(c.sdl), c.key) << c.sdl;
  // Space arrives as a key and again as text; only the key counts.
  EXPECT_EQ(typedText(" "), "");
  EXPECT_EQ(typedText("a"), "a");
  EXPECT_EQ(typedText("\xC3\xA9 "), "\xC3\xA9");  // a letter from another layout stays whole
  EXPECT_EQ(typedText(nullptr), "");
}

}  // namespace
}  // namespace engine
