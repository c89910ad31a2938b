/*
 * Builds a fixed view tree under the app's root in a single call. Two helpers each add a child
 * view carrying an image or a text, and the builder then adjusts what they return. The canvas size
 * is read once for the layout; after that only the background follows a resize, through its own
 * behaviour. The button and the burst are siblings under the disc, so the button's pulse does not
 * scale the burst.
 */
#include "support/placeholder_scene.h"

#include "engine/app.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"

namespace test {
namespace {

using engine::Color;
using engine::Vec2;

// Keeps a full-canvas view covering the canvas when the window changes shape.
class FillCanvas : public engine::Behaviour {
 public:
  // Compares nothing and sets the size on each update; without a current app the view keeps its
  // last size.
  void update() override {
    if (engine::App* app = engine::current().app) view()->setSize(app->canvasSize());
  }
  bool isAnimating() const override { return false; }
};

engine::View* addShape(engine::View* parent, const char* name, Vec2 position, Vec2 size,
                       Color color, engine::ImageShape shape) {
  engine::View* view = parent->addChild(name);
  view->setLocalPosition(position.x, position.y);
  view->setSize(size);
  auto* image = view->addComponent<engine::Image>();
  image->color = color;
  image->shape = shape;
  return view;
}

// Returns the text component, where addShape returns the view, so callers can override the bold
// white default, as the hint does.
engine::Text* addText(engine::View* parent, const char* name, const char* text, float fontSize,
                      Vec2 position, Vec2 size) {
  engine::View* view = parent->addChild(name);
  view->setLocalPosition(position.x, position.y);
  view->setSize(size);
  auto* label = view->addComponent<engine::Text>(text);
  label->fontSize = fontSize;
  label->bold = true;
  label->color = Color::white();
  return label;
}

}  // namespace

engine::View* buildPlaceholderScene(engine::App& app) {
  engine::View& root = app.root();
  const Vec2 canvas = app.canvasSize();

  engine::View* background =
      addShape(&root, "Background", {0, 0}, canvas, Color::white(), engine::ImageShape::Rect);
  background->addComponent<FillCanvas>();
  const Color sky = Color::hex(0x7CC3EE), dusk = Color::hex(0xF6C9A8);
  background->getComponent<engine::Image>()->gradient = {{sky, sky, dusk, dusk}};

  // Two soft hills along the bottom edge.
  addShape(&root, "HillBack", {-300, -canvas.y * 0.5f - 250}, {1400, 900},
           Color::hex(0x8FCB9B, 0.85f), engine::ImageShape::Circle);
  // Both centres lie below the bottom edge, so only caps show: this one peaks 1000 / 2 - 380 = 120
  // above the edge, the back one 900 / 2 - 250 = 200.
  addShape(&root, "HillFront", {380, -canvas.y * 0.5f - 380}, {1300, 1000},
           Color::hex(0x5FAF7A, 0.9f), engine::ImageShape::Circle);

  addText(&root, "Title", "Crosswheel", 150, {0, canvas.y * 0.25f}, {1000, 220});
  engine::Text* hint = addText(&root, "Hint", "Trace the letters, fill the grid", 48,
                               {0, canvas.y * 0.25f - 150}, {1000, 80});
  hint->bold = false;
  hint->color = Color::white().withAlpha(0.9f);

  // The round button: a translucent disc, a coloured face and its label.
  engine::View* disc = addShape(&root, "Disc", {0, -120}, {520, 520},
                                Color::white().withAlpha(0.35f), engine::ImageShape::Circle);
  // Centred on its parent disc, the face leaves a ring (520 - 340) / 2 = 90 wide.
  engine::View* button = addShape(disc, "PlayButton", {0, 0}, {340, 340}, Color::hex(0xF25C8A),
                                  engine::ImageShape::Circle);
  auto* face = button->getComponent<engine::Image>();
  face->outlineWidth = 10;
  face->outlineColor = Color::white();
  addText(button, "Label", "PLAY", 96, {0, 0}, {320, 140});
  button->addComponent<engine::Button>();

  engine::View* burstView = disc->addChild("Burst");
  burstView->setSize(10, 10);
  auto* burst = burstView->addComponent<engine::ParticleBurst>();
  burst->colors = {Color::hex(0xFFD35C), Color::hex(0xF25C8A), Color::hex(0x7CC3EE),
                   Color::white()};
  burst->count = 36;
  burst->shape = engine::ParticleBurst::Shape::Star;
  // The handler keeps a raw pointer, so the burst must live as long as the button can be clicked.
  button->getComponent<engine::Button>()->onClick.add([burst] { burst->play(); });

  // Endless: at its widest the face is 340 * 1.08 = 367, still within the disc.
  engine::tween::scale(button, 1.08f, 0.8f)
      .ease(engine::Ease::InOutSine)
      .loops(-1, engine::LoopType::Yoyo);
  return button;
}

}  // namespace test
