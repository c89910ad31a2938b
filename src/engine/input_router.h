#pragma once
// Turns pointer events into button events: the topmost interactable, active Button under the
// pointer in drawing order (a blocking view or an inert button above it takes the press
// instead), enter/exit as the held pointer crosses buttons, click on release over the button
// that was pressed, and drags handed to the scroll view under the press. One finger is
// followed; others are ignored while it is down.
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace engine {

class View;
class Button;
class ScrollView;

class InputRouter {
 public:
  void pointerDown(View& root, Vec2 canvas, int finger);
  void pointerMove(View& root, Vec2 canvas, int finger);
  void pointerUp(View& root, Vec2 canvas, int finger);
  void wheel(View& root, Vec2 canvas, float notches);
  void reset();
  // A view is going away: drop every pointer to it.
  void forget(View* view);

  // The view that would take a press at this point (a button's view or a blocker), if any.
  View* pick(View& root, Vec2 canvas);
  bool held() const { return finger_ >= 0; }

 private:
  Button* buttonAt(View& root, Vec2 canvas, ScrollView** scroll);
  void setHover(Button* b);

  int finger_ = -1;
  View* pressedView_ = nullptr;
  Button* pressed_ = nullptr;
  View* hoverView_ = nullptr;
  Button* hover_ = nullptr;
  ScrollView* scroll_ = nullptr;
  View* scrollView_ = nullptr;
  Vec2 downAt_;
  bool dragging_ = false;
  std::vector<HitItem> hits_;
};

}  // namespace engine
