// View tree: lifecycle at scene load and on show/hide, deferred destruction, paths, parents
// and world positions, cloning from a template.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine_probe.h"
#include "support/harness.h"

using engine::Vec2;
using engine::Vec3;
using engine::View;
using enginetest::Probe;

namespace {
using Log = std::vector<std::string>;
}

// The probes write their callbacks to the log, so the test reads lifecycle order from it. The log
// is declared before the harness and so outlives the views whose probes point at it.
TEST(ViewTree, SceneLoadAwakesAfterWiringAndStartsBeforeFirstUpdate) {
  Log log;
  Probe* p = nullptr;
  Probe* hidden = nullptr;
  test::Harness h([&](View& scene) {
    p = scene.addChild("A")->addComponent<Probe>(&log, "a");
    EXPECT_TRUE(log.empty());  // nothing runs while the scene is being built
    View* off = scene.addChild("Off");
    // Hidden before the probe is added, so loading the scene leaves this branch asleep and the
    // first log holds only "a" entries.
    off->setActive(false);
    hidden = off->addComponent<Probe>(&log, "h");
  });
  EXPECT_EQ(log, (Log{"a.awake", "a.enable"}));
  h.runFrames(1);
  // Updates leave no log entry, so the start is still the last one although the same frame has
  // already run an update.
  EXPECT_EQ(log.back(), "a.start");
  EXPECT_EQ(p->updates, 1);
  // A hidden view's behaviour wakes when it is first shown.
  hidden->view()->setActive(true);
  EXPECT_EQ(log.back(), "h.enable");
  hidden->view()->setActive(false);
  EXPECT_EQ(log.back(), "h.disable");
  p->setEnabled(false);
  h.runFrames(2);
  EXPECT_EQ(p->updates, 1);  // disabled behaviours get no update
  EXPECT_EQ(log.back(), "a.disable");
}

TEST(ViewTree, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  Log log;
  View* parent = nullptr;
  test::Harness h([&](View& scene) {
    parent = scene.addChild("Parent");
    parent->addComponent<Probe>(&log, "parent");
    parent->addChild("Child")->addComponent<Probe>(&log, "child");
  });
  h.runFrames(1);
  // Drops the awake, enable and start entries, so the exact comparison below sees the teardown
  // alone.
  log.clear();
  // The child is queued by itself and again through its parent. The log must still show it torn
  // down once, and after the parent although it was asked for first.
  parent->find("Child")->destroy();
  parent->destroy();
  EXPECT_NE(h.root().find("Scene/Parent/Child"), nullptr);  // still there until the frame ends
  h.runFrames(1);
  EXPECT_EQ(h.root().find("Scene/Parent"), nullptr);
  EXPECT_EQ(log, (Log{"parent.disable", "parent.destroy", "child.disable", "child.destroy"}));
}

TEST(ViewTree, FindByPathAndSiblingOrder) {
  View* grid = nullptr;
  test::Harness h([&](View& scene) {
    grid = scene.addChild("Panel")->addChild("Grid");
    grid->addChild("ClonedCell");
    grid->addChild("Other");
  });
  EXPECT_EQ(h.root().find("Scene/Panel/Grid/ClonedCell"), grid->child(0));
  // A path with a missing segment gives null rather than the nearest match.
  EXPECT_EQ(h.root().find("Scene/Panel/Nope"), nullptr);
  View* other = grid->find("Other");
  other->setAsFirstSibling();
  EXPECT_EQ(other->siblingIndex(), 0);
  EXPECT_EQ(grid->find("ClonedCell")->siblingIndex(), 1);
  other->setAsLastSibling();
  EXPECT_EQ(other->siblingIndex(), 1);
}

TEST(ViewTree, SetParentKeepsWorldPositionRotationAndScale) {
  test::Harness h;
  View* a = h.root().addChild("A");
  a->setLocalPosition({100, 200, 0});
  a->setRotation(90);
  a->setScale(2.0f);
  View* b = h.root().addChild("B");
  b->setLocalPosition({-50, 30, 0});
  View* item = b->addChild("Item");
  item->setLocalPosition({10, 20, 0});
  // With b at (-50, 30) and the item at (10, 20) inside it, this is (-40, 50).
  const Vec2 before = item->canvasPosition();

  item->setParent(a);
  EXPECT_NEAR(item->canvasPosition().x, before.x, 1e-3);
  EXPECT_NEAR(item->canvasPosition().y, before.y, 1e-3);
  EXPECT_NEAR(item->worldRotation(), 0, 1e-3);
  // The new parent scales by 2, so the item's own scale must drop to 0.5 to look the same.
  EXPECT_NEAR(item->scale().x, 0.5f, 1e-5);

  item->setParent(b, false);  // keeps the local values instead
  // The first move rewrote the local position, so the expected value is built from the current one
  // plus b's -50, not from the original 10.
  EXPECT_NEAR(item->canvasPosition().x, -50 + item->localPosition().x, 1e-3);

  // World units are layout units / 192 from the canvas centre.
  item->setWorldPosition({1, -2, 0});
  EXPECT_NEAR(item->canvasPosition().x, 192, 1e-3);
  EXPECT_NEAR(item->canvasPosition().y, -384, 1e-3);
  EXPECT_NEAR(item->worldPosition().x, 1, 1e-5);

  // Never under its own subtree.
  View* inner = item->addChild("Inner");
  item->setParent(inner);
  // The move would have made a loop, so it is ignored and the old parent stays.
  EXPECT_EQ(item->parent(), b);
}

namespace {

// Named apart from the board's Cell, which the test program links too.
struct ClonedCell : engine::Behaviour {
  engine::Text* label = nullptr;
  View* marker = nullptr;
  View* outside = nullptr;
  int clicks = 0;
  void OnClick() { ++clicks; }
  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  // Pointers to objects inside the template are swapped for their counterparts in the copy, and
  // one pointing elsewhere stays as it is. A new pointer field needs its own line here, or a copy
  // could go on using the template's object.
  void remapReferences(const engine::CloneMap& m) override {
    m.remap(label);
    m.remap(marker);
    m.remap(outside);
  }
};

}  // namespace

TEST(ViewTree, InstantiateClonesTheTemplateAndRemapsReferencesIntoTheCopy) {
  Log log;
  View* templ = nullptr;
  View* elsewhere = nullptr;
  View* pool = nullptr;
  test::Harness h([&](View& scene) {
    elsewhere = scene.addChild("Elsewhere");
    pool = scene.addChild("Pool");
    templ = scene.addChild("Template");
    templ->setActive(false);
    templ->setSize(140, 140);
    auto* cell = templ->addComponent<ClonedCell>();
    auto* btn = templ->addComponent<engine::Button>();
    // The listener is bound to the template's cell, so cloning must rebind it too. The click
    // counts at the end check that.
    btn->onClick.add(cell, &ClonedCell::OnClick);
    cell->label = templ->addChild("Label")->addComponent<engine::Text>("A");
    cell->marker = templ->addChild("Marker");
    cell->outside = elsewhere;
    templ->addComponent<Probe>(&log, "t");
  });
  View* copy = View::instantiate(*templ, pool);
  EXPECT_TRUE(log.empty());  // the copy is inactive like its template
  copy->setActive(true);
  // One awake and one enable: showing the copy must not wake the template, which stays hidden.
  EXPECT_EQ(log, (Log{"t.awake", "t.enable"}));
  auto* cell = copy->getComponent<ClonedCell>();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->label, copy->find("Label")->getComponent<engine::Text>());
  EXPECT_EQ(cell->marker, copy->find("Marker"));
  EXPECT_EQ(cell->outside, elsewhere);
  EXPECT_EQ(copy->size(), (Vec2{140, 140}));
  h.runFrames(1);
  h.tap(copy);
  EXPECT_EQ(cell->clicks, 1);
  EXPECT_EQ(templ->getComponent<ClonedCell>()->clicks, 0);
}
