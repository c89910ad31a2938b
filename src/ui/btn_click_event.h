#pragma once
// Press highlight of a button: the given image turns opaque white while the button is held
// and fully transparent when it is released.
#include "engine/component.h"

namespace engine {
class Image;
}

class BtnClickEvent : public engine::Component {
 public:
  void BtnPointerDown(engine::Image* img);
  void BtnPointerUp(engine::Image* img);

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
};
