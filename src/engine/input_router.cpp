/*
 * Routes one finger's presses, moves and releases to buttons and scroll views, and records them in
 * the context's Input. pointerDown() fixes the pressed button and the scroll view under it,
 * pointerMove() updates the hover or turns the press into a drag, and pointerUp() clicks or ends
 * the drag and then resets. Handlers run in the middle of these steps and may call forget() or
 * reset(), so state is stored before an event is raised and checked again after it.
 */
#include "engine/input_router.h"

#include <cmath>

#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/input.h"
#include "engine/scroll_view.h"
#include "engine/view.h"

namespace engine {

// Clears silently: no exit or up event is raised, so callers that need one raise it first.
void InputRouter::reset() {
  finger_ = -1;
  pressed_ = hover_ = nullptr;
  pressedView_ = hoverView_ = scrollView_ = nullptr;
  scroll_ = nullptr;
  dragging_ = false;
}

// Matches by view, because the button pointers are dropped without being touched. finger_ stays
// set, so the rest of the gesture is still followed to its release.
void InputRouter::forget(View* v) {
  if (v == pressedView_) pressed_ = nullptr, pressedView_ = nullptr;
  if (v == hoverView_) hover_ = nullptr, hoverView_ = nullptr;
  if (v == scrollView_) scroll_ = nullptr, scrollView_ = nullptr, dragging_ = false;
}

// Top-down over the drawing order. The first button, blocker or scroll viewport under the
// point ends the search: a button answers for itself (unless it or its group is inert), a
// blocker and a viewport answer "nothing". The scroll view is the one that holds the answer.
Button* InputRouter::buttonAt(View& root, Vec2 canvas, ScrollView** scroll) {
  buildHitList(root, hits_);
  if (scroll) *scroll = nullptr;
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (it->clip && !it->clip->contains(canvas)) continue;
    View* v = it->view;
    Button* b = v->getComponent<Button>();
    // A disabled button is treated as absent, but its view can still answer below as a scroll view
    // or a blocker.
    if (b && !b->enabled()) b = nullptr;
    if (b && b->hitTest(canvas)) {
      if (scroll) {
        auto* sv = v->getComponentInParent<ScrollView>();
        *scroll = sv && sv->enabled() ? sv : nullptr;
      }
      // An inert button ends the search with null, yet *scroll is already set, so a drag that
      // starts on it can still scroll.
      return it->interactable && b->interactable ? b : nullptr;
    }
    auto* sv = v->getComponent<ScrollView>();
    if (sv && sv->enabled() && v->containsCanvasPoint(canvas)) {
      if (scroll) *scroll = sv;
      return nullptr;
    }
    if (v->blocksRaycasts() && v->containsCanvasPoint(canvas)) return nullptr;
  }
  return nullptr;
}

View* InputRouter::pick(View& root, Vec2 canvas) {
  Button* b = buttonAt(root, canvas, nullptr);
  return b ? b->view() : nullptr;
}

void InputRouter::setHover(Button* b) {
  if (b == hover_) return;
  Button* old = hover_;
  hover_ = b;
  hoverView_ = b ? b->view() : nullptr;
  if (old) old->onPointerExit.raise();
  // The exit handler may have changed the hover; the enter event is raised only if b is still the
  // current one.
  if (b && b == hover_) b->onPointerEnter.raise();
}

void InputRouter::pointerDown(View& root, Vec2 canvas, int finger) {
  if (finger_ >= 0) return;  // a second finger while one is down
  finger_ = finger;
  downAt_ = canvas;
  dragging_ = false;
  engine::current().input.setPointer(canvas, true, true, false, false);
  Button* b = buttonAt(root, canvas, &scroll_);
  scrollView_ = scroll_ ? scroll_->view() : nullptr;
  pressed_ = b;
  pressedView_ = b ? b->view() : nullptr;
  if (!b) return;
  setHover(b);
  // The enter event raised by setHover() may have cleared the press through forget() or reset().
  if (pressed_ == b) b->onPointerDown.raise();
}

void InputRouter::pointerMove(View& root, Vec2 canvas, int finger) {
  if (finger_ < 0) {
    engine::current().input.setPointer(canvas, false, false, false, true);  // hovering mouse
    return;
  }
  if (finger != finger_) return;
  engine::current().input.setPointer(canvas, true, false, false, true);
  if (scroll_ && !dragging_ && scroll_->scrollEnabled &&
      std::fabs(canvas.y - downAt_.y) > ScrollView::kDragThreshold) {
    // The press turns into a scroll: the button lets go without a click.
    dragging_ = true;
    // Starts from the press point rather than the current one. Only vertical travel counts towards
    // the threshold above.
    scroll_->beginDrag(downAt_);
    if (Button* b = pressed_) {
      // Cleared before the event, so the later pointerUp() neither raises onPointerUp again nor
      // clicks.
      pressed_ = nullptr;
      pressedView_ = nullptr;
      b->onPointerUp.raise();
    }
    setHover(nullptr);
  }
  if (dragging_) {
    if (scroll_) scroll_->drag(canvas);
    return;
  }
  setHover(buttonAt(root, canvas, nullptr));
}

void InputRouter::pointerUp(View& root, Vec2 canvas, int finger) {
  if (finger_ < 0 || finger != finger_) return;
  engine::current().input.setPointer(canvas, false, false, true, false);
  if (dragging_) {
    if (scroll_) scroll_->endDrag();
  } else if (Button* b = pressed_) {
    Button* over = buttonAt(root, canvas, nullptr);
    b->onPointerUp.raise();
    // pressed_ is compared first: if the onPointerUp handler made the router forget this button, b
    // is not touched again.
    if (pressed_ == b && over == b && b->interactable) b->onClick.raise();
  }
  // Has to come before reset(), which would clear hover_ without an exit event.
  setHover(nullptr);
  reset();
}

void InputRouter::wheel(View& root, Vec2 canvas, float notches) {
  ScrollView* sv = nullptr;
  buttonAt(root, canvas, &sv);
  if (sv) sv->wheel(notches);
}

}  // namespace engine
