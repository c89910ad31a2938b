#pragma once
// A coloured shape or picture filling its view's rectangle.
#include <array>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class ImageShape { Rect, RoundedRect, Circle };
// How fillAmount cuts the image: Horizontal grows from the left (or the right with
// fillFromEnd), Vertical from the bottom (or the top), Radial sweeps from 12 o'clock
// (clockwise unless fillClockwise is false).
enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
 public:
  Color color = Color::white();
  std::string picture;  // resource name; empty draws the plain shape
  ImageShape shape = ImageShape::Rect;
  float cornerRadius = 0;  // RoundedRect, layout units
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1
  bool fillFromEnd = false;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float outlineWidth = 0;  // 0: none
  Color outlineColor = Color::black();
  // Four-corner gradient multiplied with color: top-left, top-right, bottom-right, bottom-left.
  std::optional<std::array<Color, 4>> gradient;

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
};

}  // namespace engine
