#pragma once
// A pointer target on its view's rectangle (or circle). The app's input router sends it:
//   onPointerEnter  the held pointer moves onto it (also right before onPointerDown);
//   onPointerDown   a press starts on it;
//   onPointerExit   the held pointer leaves it (also after the release);
//   onPointerUp     the press that started on it ends, wherever the pointer is;
//   onClick         ...and the pointer is still over it.
// A button that is not interactable still catches the pointer (nothing below it gets the
// press) but fires nothing.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Button : public Component {
 public:
  enum class HitShape { Auto, Rect, Circle };  // Auto: circle when the view's Image is one

  bool interactable = true;
  HitShape hitShape = HitShape::Auto;
  Callback onClick, onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

  bool hitTest(Vec2 canvasPoint) const;

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const CloneMap& map) override;
};

}  // namespace engine
