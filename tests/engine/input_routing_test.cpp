// Pointer routing through the real input path: press/enter/exit/up/click, topmost wins,
// blocking views, the ignored second finger, inert buttons, scroll drags and keys.
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/scroll_view.h"
#include "support/harness.h"

using engine::Button;
using engine::Vec2;
using engine::View;

namespace {

// Logs each pointer event as "name.event" in one list, so order across buttons can be compared.
// The callbacks hold a pointer to this object, so it must outlive the views; the tests declare it
// before the harness, which is then destroyed first.
struct Recorder {
  std::vector<std::string> log;
  Button* add(View& parent, const std::string& name, Vec2 at, Vec2 size = {100, 100}) {
    View* v = parent.addChild(name);
    v->setLocalPosition(at.x, at.y);
    v->setSize(size);
    auto* b = v->addComponent<Button>();
    // The name is captured by value, since the callback outlives the parameter it came from.
    b->onPointerDown.add([this, name] { log.push_back(name + ".down"); });
    b->onPointerEnter.add([this, name] { log.push_back(name + ".enter"); });
    b->onPointerExit.add([this, name] { log.push_back(name + ".exit"); });
    b->onPointerUp.add([this, name] { log.push_back(name + ".up"); });
    b->onClick.add([this, name] { log.push_back(name + ".click"); });
    return b;
  }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(InputRouting, EnterFiresWhileHeldAndClickOnlyOverThePressedButton) {
  Recorder r;
  Button *a = nullptr, *b = nullptr;
  test::Harness h([&](View& s) {
    a = r.add(s, "a", {0, 0});
    b = r.add(s, "b", {200, 0});
  });
  h.moveTo({0, 0});  // hovering without a press fires nothing
  EXPECT_TRUE(r.log.empty());
  h.press(a->view());
  h.enter(b->view());
  h.enter(a->view());
  h.release();
  // Enter precedes down, and a release over the pressed button gives up, click, then exit. Coming
  // back to "a" before letting go still counts as a click.
  EXPECT_EQ(r.log, (Log{"a.enter", "a.down", "a.exit", "b.enter", "b.exit", "a.enter", "a.up",
                        "a.click", "a.exit"}));
  r.log.clear();
  h.press(a->view());
  h.enter(b->view());
  h.release();  // up goes to the pressed button; no click anywhere
  // The closing exit goes to "b", the button under the pointer, although the up went to "a".
  EXPECT_EQ(r.log, (Log{"a.enter", "a.down", "a.exit", "b.enter", "a.up", "b.exit"}));
}

TEST(InputRouting, TopmostWinsBlockersStopAndInertButtonsSwallow) {
  Recorder r;
  Button *under = nullptr, *over = nullptr;
  View* dim = nullptr;
  // Both buttons contain (50, 0): "over" spans x from 0 to 100 and "under" from -150 to 150. Only
  // "under" contains (-100, 0). Dim is added last and covers both, so it starts inactive.
  test::Harness h([&](View& s) {
    under = r.add(s, "under", {0, 0}, {300, 300});
    over = r.add(s, "over", {50, 0}, {100, 100});
    dim = s.addChild("Dim");
    dim->setSize(1080, 1920);
    dim->setBlocksRaycasts(true);
    dim->setActive(false);
  });
  h.tap(Vec2{50, 0});
  h.tap(Vec2{-100, 0});
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "over.click"), 1);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "under.click"), 1);

  // Drawing order, not tree depth: a sorting order lifts "under" above "over".
  r.log.clear();
  under->view()->setSortingOrder(5);
  h.tap(Vec2{50, 0});
  EXPECT_EQ(r.log.back(), "under.exit");
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "under.click"), 1);
  // Back to the order of adding, so that "over" is on top again for the checks below.
  under->view()->clearSortingOrder();

  r.log.clear();
  dim->setActive(true);  // a popup's dimming layer
  h.tap(Vec2{50, 0});
  EXPECT_TRUE(r.log.empty());
  dim->setActive(false);

  over->interactable = false;  // inert, but still in the way
  h.tap(Vec2{50, 0});
  EXPECT_TRUE(r.log.empty());
  // Turning off an ancestor view makes the buttons below it inert too, though the flag on "under"
  // itself is still true.
  h.root().find("Scene")->setInteractable(false);
  h.tap(Vec2{-100, 0});
  EXPECT_TRUE(r.log.empty());
}

TEST(InputRouting, AViewCollapsedToScaleZeroCatchesNoPress) {
  Recorder r;
  Button *below = nullptr, *collapsed = nullptr;
  test::Harness h([&](View& s) {
    below = r.add(s, "below", {300, 0});
    collapsed = r.add(s, "collapsed", {-300, 0});
    collapsed->view()->setScale(0.0f);  // a grid cell waiting to pop in
  });
  h.tap(Vec2{300, 0});
  h.tap(Vec2{-300, 0});
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "below.click"), 1);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "collapsed.down"), 0);
  // With one axis at 0 the view still has no area, and its scale cannot be inverted to map the
  // pointer into it.
  collapsed->view()->setScale(engine::Vec2{1, 0});  // one axis is enough
  h.tap(Vec2{-300, 0});
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "collapsed.down"), 0);
}

TEST(InputRouting, SecondFingerIsIgnoredWhileOneIsDown) {
  Recorder r;
  Button *a = nullptr, *b = nullptr;
  test::Harness h([&](View& s) {
    a = r.add(s, "a", {0, 0});
    b = r.add(s, "b", {200, 0});
  });
  // Sent straight to the app because the test needs its own pointer ids. Finger 2 goes through a
  // whole down, move and up over "b", which must neither log anything nor end finger 1's press.
  h.app().pointerDown({0, 0}, 1);
  h.app().pointerDown({200, 0}, 2);
  h.app().pointerMove({200, 0}, 2);
  h.app().pointerUp({200, 0}, 2);
  h.runFrames(1);
  EXPECT_EQ(r.log, (Log{"a.enter", "a.down"}));
  EXPECT_TRUE(engine::current().input.pointerHeld());
  h.app().pointerUp({0, 0}, 1);
  h.runFrames(1);
  EXPECT_EQ(r.log.back(), "a.exit");
  // True just for the frame in which the release was handled, so it is read right after that
  // frame.
  EXPECT_TRUE(engine::current().input.pointerReleasedThisFrame());
}

TEST(InputRouting, CircleButtonsHitOnTheirDiscAndRotatedViewsOnTheirRectangle) {
  Recorder r;
  Button *round = nullptr, *tilted = nullptr;
  test::Harness h([&](View& s) {
    round = r.add(s, "round", {0, 0}, {100, 100});
    round->view()->addComponent<engine::Image>()->shape = engine::ImageShape::Circle;
    tilted = r.add(s, "tilted", {400, 0}, {200, 20});
    tilted->view()->setRotation(90);
  });
  // The distance from the centre is about 63.6, beyond the radius of 50, though each coordinate is
  // within the square's half size of 50.
  h.tap(Vec2{45, 45});   // in the square's corner, outside the disc
  // Turned by 90 degrees, the 200 by 20 view covers x from 390 to 410 and y from -100 to 100, so
  // (400, 90) hits and (490, 0) misses.
  h.tap(Vec2{400, 90});  // along the rotated long side
  h.tap(Vec2{490, 0});   // where it would be unrotated
  EXPECT_EQ(r.log,
            (Log{"tilted.enter", "tilted.down", "tilted.up", "tilted.click", "tilted.exit"}));
}

TEST(InputRouting, DraggingAScrollViewCancelsThePressAndClipsItsContent) {
  Recorder r;
  engine::ScrollView* sv = nullptr;
  Button* item = nullptr;
  Button* hidden = nullptr;
  test::Harness h([&](View& s) {
    View* port = s.addChild("Port");
    port->setSize(600, 400);
    sv = port->addComponent<engine::ScrollView>();
    sv->content = port->addChild("Content");
    // Content of 1200 in a viewport of 400 leaves a scroll range of 800. At the top, the content's
    // centre sits at 200 - 600 = -400, so "item" appears at y 100, inside the viewport, and
    // "hidden" at -900, far below it.
    sv->content->setSize(600, 1200);
    item = r.add(*sv->content, "item", {0, 500});       // near the content's top
    hidden = r.add(*sv->content, "hidden", {0, -500});  // below the viewport
  });
  h.runFrames(1);
  // Position 1 is the top, where the offset is 0; position 0 is the bottom, with the offset at
  // 800.
  EXPECT_EQ(sv->normalizedPosition(), 1.0f);
  h.tap(hidden->view());  // clipped away
  EXPECT_TRUE(r.log.empty());
  h.press(item->view());
  // Dragging up by 200 moves the content along with the pointer, which raises the offset by the
  // same amount.
  h.moveTo(h.canvasPositionOf(item->view()) + Vec2{0, 200});
  EXPECT_NEAR(sv->offset(), 200, 1);
  h.release();
  // The press still ends with an up and an exit, but the drag leaves no click.
  EXPECT_EQ(r.log, (Log{"item.enter", "item.down", "item.up", "item.exit"}));
  EXPECT_GT(sv->offset(), 200);  // a flick coasts on after the release...
  h.runFor(1.0);                 // ...and stays in range
  EXPECT_LE(sv->offset(), sv->maxOffset());
  sv->setNormalizedPosition(0);
  EXPECT_NEAR(sv->offset(), 800, 1e-3);
  h.app().mouseWheel({0, 0}, 1);
  h.runFrames(1);
  // A positive wheel step lowers the offset, scrolling back towards the top.
  EXPECT_NEAR(sv->offset(), 800 - sv->wheelStep, 1e-3);
  sv->scrollEnabled = false;
  h.app().mouseWheel({0, 0}, 1);
  h.runFrames(1);
  // The same value as before: with scrolling disabled, the wheel changes nothing.
  EXPECT_NEAR(sv->offset(), 800 - sv->wheelStep, 1e-3);
}

TEST(InputRouting, KeysAndTextReachBehavioursAndPolling) {
  struct Keys : engine::Behaviour {
    std::string typed;
    int escapes = 0;
    bool sawRelease = false;
    void onKeyDown(engine::Key k) override { escapes += k == engine::Key::Escape; }
    void onText(std::string_view t) override { typed += t; }
    // A key counts as released for one frame only, so update keeps the sighting in a flag that the
    // test can read later.
    void update() override {
      sawRelease = sawRelease || engine::current().input.keyReleased(engine::Key::Escape);
    }
  };
  Keys* k = nullptr;
  test::Harness h([&](View& s) { k = s.addChild("K")->addComponent<Keys>(); });
  h.pressKey(engine::Key::Escape);
  h.typeText("ab");
  h.typeText("c");
  EXPECT_EQ(k->escapes, 1);
  EXPECT_TRUE(k->sawRelease);
  EXPECT_EQ(k->typed, "abc");
  // Later frames have run since, so polling no longer reports the release.
  EXPECT_FALSE(engine::current().input.keyReleased(engine::Key::Escape));
}
