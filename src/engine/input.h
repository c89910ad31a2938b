#pragma once
// Input state for the frame of an engine context (engine::current().input), platform independent.
// Pointer positions are canvas positions (layout units, origin at the canvas centre, y up). One
// finger is followed: while it is down, other fingers are ignored. Routing of presses to buttons is
// done by the app (engine/input_router.h); this is the polling side, like "was Escape released this
// frame".
#include <cstdint>
#include <string>

#include "engine/math.h"

namespace engine {

enum class Key : uint8_t {
  Unknown,
  Escape,
  Enter,
  Space,
  Backspace,
  Tab,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Count
};

// Canvas (layout units) <-> world units (1 world unit = 192 layout units, same origin).
inline Vec3 canvasToWorld(Vec2 canvas, float z = 0) {
  return {canvas.x / kLayoutUnitsPerWorldUnit, canvas.y / kLayoutUnitsPerWorldUnit, z};
}
inline Vec2 worldToCanvas(Vec3 world) {
  return {world.x * kLayoutUnitsPerWorldUnit, world.y * kLayoutUnitsPerWorldUnit};
}

class Input {
 public:
  // Last known pointer position (also while hovering with a mouse).
  Vec2 pointerPosition() const { return pointer_; }
  Vec3 pointerWorldPosition(float z = 0) const { return canvasToWorld(pointer_, z); }
  bool pointerHeld() const { return held_; }
  int touchCount() const { return held_ ? 1 : 0; }
  bool pointerPressedThisFrame() const { return pressedThisFrame_; }
  bool pointerReleasedThisFrame() const { return releasedThisFrame_; }
  bool pointerMovedThisFrame() const { return movedThisFrame_; }

  bool key(Key k) const { return bit(held, k); }
  bool keyPressed(Key k) const { return bit(pressed, k); }    // went down this frame
  bool keyReleased(Key k) const { return bit(released, k); }  // went up this frame
  const std::string& textThisFrame() const { return text_; }

  // The app's side.
  void beginFrame();
  void reset();
  void setPointer(Vec2 p, bool held, bool pressed, bool released, bool moved);
  void setKey(Key k, bool down);
  void addText(const std::string& text) { text_ += text; }

 private:
  enum Set { held, pressed, released };
  bool bit(Set s, Key k) const { return keys_[s][static_cast<int>(k)]; }
  Vec2 pointer_;
  bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false,
       movedThisFrame_ = false;
  bool keys_[3][static_cast<int>(Key::Count)] = {};
  std::string text_;
};

}  // namespace engine
