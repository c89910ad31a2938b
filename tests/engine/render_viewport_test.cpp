#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/platform.h"
#include "engine/viewport.h"

namespace engine {
namespace {

TEST(RenderViewport, CanvasHeightFollowsTheStartingShapeWithinPhoneShapes) {
  struct Case {
    int w, h;
    float canvasHeight;
  };
  for (const Case& c : {
           Case{540, 960, 1920},    // 9:16
           Case{1080, 2400, 2400},  // a tall phone keeps its full height
           Case{900, 700, 1920},    // landscape: the screens are laid out for 9:16 at least
           Case{1920, 1080, 1920}, Case{360, 900, 2520},  // taller than 9:21
       }) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Viewport v = Viewport::forOutput(c.w, c.h);
    EXPECT_FLOAT_EQ(v.canvasWidth, 1080);
    EXPECT_NEAR(v.canvasHeight, c.canvasHeight, 1e-3);
  }
}

// Once built, the canvas keeps its size; every window shape shows it whole, scaled and centred.
TEST(RenderViewport, AFixedCanvasFitsWholeAndCentredInAnyWindow) {
  struct Case {
    int w, h;
    float x, y, width, height;  // the canvas's rectangle in output pixels
  };
  for (const Case& c : {
           Case{540, 960, 0, 0, 540, 960}, Case{1080, 1920, 0, 0, 1080, 1920},
           Case{900, 700, (900 - 393.75f) / 2, 0, 393.75f, 700},  // pillarboxed, nothing cut
           Case{1920, 1080, (1920 - 607.5f) / 2, 0, 607.5f, 1080},
           Case{360, 900, 0, (900 - 640) / 2.0f, 360, 640},     // letterboxed top and bottom
           Case{360, 600, (360 - 337.5f) / 2, 0, 337.5f, 600},  // the smallest window
       }) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Viewport v = Viewport::fit(c.w, c.h, {1080, 1920});
    EXPECT_NEAR(v.offsetX, c.x, 1e-3);
    EXPECT_NEAR(v.offsetY, c.y, 1e-3);
    EXPECT_NEAR(v.pixelWidth(), c.width, 1e-3);
    EXPECT_NEAR(v.pixelHeight(), c.height, 1e-3);
    EXPECT_LE(v.offsetX + v.pixelWidth(), c.w + 1e-3);
    EXPECT_LE(v.offsetY + v.pixelHeight(), c.h + 1e-3);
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
           // Square window: the canvas is 562.5 px wide, starting 218.75 px in.
           Case{1000, 1000, 1000, 1000, {218.75f, 1}, {0, 1.92f}, true},
           Case{1000, 1000, 1000, 1000, {500, 500}, {540, 960}, true},
           Case{1000, 1000, 1000, 1000, {50, 500}, {-324, 960}, false},  // on the left bar
           Case{1000, 1000, 2000, 2000, {50, 500}, {-324, 960}, false},
           // Tall window: bars above and below.
           Case{360, 900, 360, 900, {180, 450}, {540, 960}, true},
           Case{360, 900, 360, 900, {180, 10}, {540, -360}, false},
       }) {
    const Viewport v = Viewport::fit(c.outputW, c.outputH, {1080, 1920});
    const Vec2 output = windowToOutput(c.window, c.windowW, c.windowH, c.outputW, c.outputH);
    const Vec2 canvas = v.outputToCanvas(output);
    SCOPED_TRACE(std::to_string(c.window.x) + "," + std::to_string(c.window.y));
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01);
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01);
    EXPECT_EQ(v.containsCanvasPoint(canvas), c.inside);
    const Vec2 back = v.canvasToOutput(canvas);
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
