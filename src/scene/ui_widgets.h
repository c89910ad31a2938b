#pragma once
// Small building blocks shared by the screen controller's scene builders (main screen, top
// bar, loading screen, popups): coloured shapes, bold labels, round and pill buttons with a
// soft shadow, and icons drawn from the generated pictures with a plain shape when a picture
// is missing.
#include <string>

#include "engine/image.h"
#include "engine/math.h"
#include "scene/palette.h"

namespace engine {
class Text;
class View;
}  // namespace engine

namespace scene::ui {

using namespace scene::palette;

engine::Image* addImage(engine::View* v, engine::Color color,
                        engine::ImageShape shape = engine::ImageShape::Rect, float radius = 0);
engine::View* addShape(engine::View* parent, const char* name, engine::Vec2 at, engine::Vec2 size,
                       engine::Color color, engine::ImageShape shape = engine::ImageShape::Rect,
                       float radius = 0);
engine::Text* addLabel(engine::View* parent, const char* name, const std::string& text,
                       float fontSize, engine::Vec2 at, engine::Vec2 size,
                       engine::Color color = engine::Color::white(), bool bold = true);
// A picture by resource name when it exists, else a plain disc of the fallback colour.
engine::View* addIcon(engine::View* parent, const char* name, const std::string& picture,
                      engine::Vec2 at, float size, engine::Color fallback = engine::Color::white());
// A soft shadow under a plate: a darker copy a little lower.
engine::View* addShadow(engine::View* parent, engine::Vec2 at, engine::Vec2 size,
                        engine::ImageShape shape, float radius, float drop = 10);
// A round button in a colour with a white rim and an icon; the view carries the Button.
engine::View* addRoundButton(engine::View* parent, const char* name, engine::Vec2 at, float size,
                             engine::Color color, const std::string& icon);
// A rounded pill with a shadow and a caption; the view carries the Button.
engine::View* addPillButton(engine::View* parent, const char* name, engine::Vec2 at,
                            engine::Vec2 size, engine::Color color, engine::Color shadow,
                            const std::string& caption, float fontSize,
                            engine::Text** label = nullptr);
// A popup's white panel with a shadow and a ribbon title in the given colour.
engine::View* addPanel(engine::View* holder, const char* title, engine::Vec2 size,
                       engine::Color ribbon);

// Makes a button rest at a smaller scale without looking smaller: its subtree is grown by
// 1 / rest (sizes, positions, corners, outlines, fonts) and the view scaled to rest. The press
// effect of such buttons returns to that scale, not to 1.
void restAtScale(engine::View* v, float rest);

}  // namespace scene::ui
