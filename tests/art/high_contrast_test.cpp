// The high-contrast style as the software renderer draws it: a dark plate under a dark label on
// a white ground (its letters turned light), and outlines drawn wider by a few units.
#include <gtest/gtest.h>

#include <memory>

#include "art/rendered_frame.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/screenshot.h"
#include "engine/text.h"
#include "engine/view.h"
#include "support/harness.h"

namespace {

using engine::Color;

struct Shot {
  float darkShare = 0, maxLuma = 0;  // over the label's box
  float outside = 0;                 // just outside the outlined square
};

Shot draw(const engine::RenderStyle& style) {
  engine::View* ground = nullptr;
  test::Harness h([&](engine::View& scene) {
    ground = scene.addChild("Ground");
    ground->setSize(1080, 1920);
    ground->addComponent<engine::Image>()->color = Color::white();
    engine::View* label = ground->addChild("Label");
    label->setLocalPosition(0, 300);
    label->setSize(400, 80);
    auto* text = label->addComponent<engine::Text>("WORDS");
    text->fontSize = 60;
    text->color = Color::hex(0x2B3141);
    engine::View* square = ground->addChild("Square");
    square->setLocalPosition(0, -300);
    square->setSize(200, 200);
    auto* img = square->addComponent<engine::Image>();
    img->color = Color::white();
    img->outlineWidth = 10;
    img->outlineColor = Color::black();
  });
  engine::current().renderStyle = style;
  engine::OffscreenTarget target(1080, 1920);
  EXPECT_TRUE(target.valid()) << target.error();
  engine::SdlRenderer renderer(target.renderer());
  renderer.render(h.app().root(), h.app().canvasSize());
  engine::current().renderStyle = engine::RenderStyle::plain();
  const arttest::Frame frame(target.surface(), 1.0f);
  Shot s;
  int n = 0;
  for (int x = -80; x <= 80; x += 4)
    for (int y = 280; y <= 320; y += 4) {
      const float l = arttest::luminance(frame.at(engine::Vec2{float(x), float(y)}));
      s.darkShare += l < 0.1f ? 1.0f : 0.0f;
      s.maxLuma = std::max(s.maxLuma, l);
      ++n;
    }
  s.darkShare /= static_cast<float>(n);
  s.outside = arttest::luminance(frame.at(engine::Vec2{0, -300 - 100 - 12}));
  return s;
}

TEST(HighContrast, PutsADarkPlateUnderTextAndWidensOutlines) {
  const Shot plain = draw(engine::RenderStyle::plain());
  const Shot high = draw(engine::RenderStyle::highContrast());
  EXPECT_LT(plain.darkShare, 0.4f) << plain.darkShare;  // dark letters on white
  EXPECT_GT(high.darkShare, 0.6f) << high.darkShare;    // a dark plate...
  EXPECT_GT(high.maxLuma, 0.7f);                        // ...with light letters on it
  EXPECT_GT(plain.outside, 0.9f);  // 12 units out: past the plain 10-unit outline
  EXPECT_LT(high.outside, 0.1f);   // inside the widened one
}

}  // namespace
