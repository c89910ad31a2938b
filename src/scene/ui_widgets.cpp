/*
 * Assembles buttons, labels, icons and popup panels as small trees of views with image, text and
 * button components. The larger helpers stack the smaller ones: addShape() sets up a view and
 * hands it to addImage(), and the buttons and panels are made of shapes, labels and icons.
 * Children sit around their parent's centre with y pointing up, so a shadow has a lower y. No
 * state is kept between calls; the caller gets back the new view or component to adjust.
 * restAtScale() comes last, once a button's subtree is complete.
 */
#include "scene/ui_widgets.h"

#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/resources.h"
#include "engine/subtree_scale.h"
#include "engine/text.h"
#include "engine/view.h"

namespace scene::ui {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;

engine::Image* addImage(View* v, Color color, ImageShape shape, float radius) {
  auto* img = v->addComponent<engine::Image>();
  img->color = color;
  img->shape = shape;
  img->cornerRadius = radius;
  return img;
}

View* addShape(View* parent, const char* name, Vec2 at, Vec2 size, Color color, ImageShape shape,
               float radius) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size);
  addImage(v, color, shape, radius);
  return v;
}

engine::Text* addLabel(View* parent, const char* name, const std::string& text, float fontSize,
                       Vec2 at, Vec2 size, Color color, bool bold) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size);
  auto* t = v->addComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  return t;
}

View* addIcon(View* parent, const char* name, const std::string& picture, Vec2 at, float size,
              Color fallback) {
  // The name has to pass isSafeName() before the resources are asked for it. A found picture is
  // tinted white, which leaves its own colours unchanged, and fallback is then unused.
  const bool have =
      engine::Resources::isSafeName(picture) && engine::current().resources.exists(picture);
  View* v = addShape(parent, name, at, {size, size}, have ? Color::white() : fallback,
                     have ? ImageShape::Rect : ImageShape::Circle);
  if (have) {
    auto* img = v->getComponent<engine::Image>();
    img->picture = picture;
    img->preserveAspect = true;
  }
  return v;
}

View* addShadow(View* parent, Vec2 at, Vec2 size, ImageShape shape, float radius, float drop) {
  return addShape(parent, "Shadow", {at.x, at.y - drop}, size, Color::black().withAlpha(0.22f),
                  shape, radius);
}

View* addRoundButton(View* parent, const char* name, Vec2 at, float size, Color color,
                     const std::string& icon) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size, size);
  addShadow(v, {0, 0}, {size, size}, ImageShape::Circle, 0, 7);
  View* face = addShape(v, "Face", {0, 0}, {size, size}, color, ImageShape::Circle);
  auto* img = face->getComponent<engine::Image>();
  // Rim and icon follow the size: a button of 100 gets a rim of 6 and an icon of 58.
  img->outlineWidth = size * 0.06f;
  img->outlineColor = Color::white();
  addIcon(v, "Icon", icon, {0, 0}, size * 0.58f);
  auto* button = v->addComponent<engine::Button>();
  button->hitShape = engine::Button::HitShape::Circle;
  return v;
}

View* addPillButton(View* parent, const char* name, Vec2 at, Vec2 size, Color color, Color shadow,
                    const std::string& caption, float fontSize, engine::Text** label) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size);
  // Half the height as corner radius makes the ends full half circles. For a 400 by 100 pill r is
  // 50, and the gloss is 330 wide, 16 high and 32 above the centre.
  const float r = size.y / 2;
  addShape(v, "Base", {0, -10}, size, shadow, ImageShape::RoundedRect, r);
  View* face = addShape(v, "Face", {0, 0}, size, color, ImageShape::RoundedRect, r);
  addShape(face, "Gloss", {0, size.y * 0.32f}, {size.x - 1.4f * r, size.y * 0.16f},
           Color::white().withAlpha(0.16f), ImageShape::RoundedRect, size.y * 0.08f);
  engine::Text* t = addLabel(v, "Caption", caption, fontSize, {0, 2}, size);
  if (label) *label = t;
  v->addComponent<engine::Button>();
  return v;
}

engine::View* addPanel(engine::View* holder, const char* title, engine::Vec2 size,
                       engine::Color ribbon) {
  engine::View* panel = holder->addChild("Panel");
  panel->setSize(size);
  addShadow(panel, {0, 0}, size, engine::ImageShape::RoundedRect, 56, 16);
  addShape(panel, "Plate", {0, 0}, size, engine::Color::white(), engine::ImageShape::RoundedRect,
           56);
  // The ribbon's centre lies 10 below the panel's top edge, so with its height of 120 it sticks
  // out 50 above the plate.
  engine::View* band = addShape(panel, "Ribbon", {0, size.y / 2 - 10}, {size.x * 0.72f, 120},
                                ribbon, engine::ImageShape::RoundedRect, 60);
  band->getComponent<engine::Image>()->outlineWidth = 6;
  band->getComponent<engine::Image>()->outlineColor = engine::Color::white();
  addLabel(band, "Title", title, 60, {0, 2}, {size.x * 0.7f, 110});
  return panel;
}

void restAtScale(View* v, float rest) {
  // A rest of zero or less would break the division below. With 0.8 the subtree grows by 1.25, and
  // 1.25 * 0.8 gives the old look. Call it once per view: a second call would grow the sizes again
  // while the scale stays at rest.
  if (!v || rest <= 0) return;
  engine::growSubtree(v, 1.0f / rest);
  v->setScale(rest);
}

}  // namespace scene::ui
