/*
 * Collects one frame's pointer, key and text state; setters add to it as events arrive, and
 * beginFrame drops the per-frame edges and text while held state stays.
 */
#include "engine/input.h"

#include <cstring>

namespace engine {

void Input::beginFrame() {
  pressedThisFrame_ = releasedThisFrame_ = movedThisFrame_ = false;
  std::memset(keys_[pressed], 0, sizeof keys_[pressed]);
  std::memset(keys_[released], 0, sizeof keys_[released]);
  text_.clear();
}

void Input::reset() {
  beginFrame();
  std::memset(keys_[held], 0, sizeof keys_[held]);
  pointer_ = {};
  held_ = false;
}

void Input::setPointer(Vec2 p, bool isHeld, bool wasPressed, bool wasReleased, bool moved) {
  pointer_ = p;
  held_ = isHeld;
  pressedThisFrame_ |= wasPressed;
  releasedThisFrame_ |= wasReleased;
  movedThisFrame_ |= moved;
}

void Input::setKey(Key k, bool down) {
  int i = static_cast<int>(k);
  if (i <= 0 || i >= static_cast<int>(Key::Count)) return;
  // A repeated down event adds no second press edge, and a key tapped within one frame reports
  // both edges.
  if (down && !keys_[held][i]) keys_[pressed][i] = true;
  if (!down && keys_[held][i]) keys_[released][i] = true;
  keys_[held][i] = down;
}

}  // namespace engine
