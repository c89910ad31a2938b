// The frame loop; the phase order is documented in app.h.
#include "engine/app.h"

#include <limits>

#include "engine/behaviour.h"
#include "engine/draw_fingerprint.h"
#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/scene_access.h"
#include "engine/scene_registry.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

namespace {
// Installed as the view-gone hook so the router drops a view that is going away. The hook carries
// no object, so the app is looked up in the context, where it may be null.
void forgetView(View* v) {
  if (App* app = engine::current().app) app->inputRouter().forget(v);
}
// Values of PointerEvt::type; handle() treats whatever is not down, move or up as the wheel.
enum PointerType { kDown, kMove, kUp, kWheel };
}  // namespace

// Clock, input, tweens and scene registry live in the shared context rather than in the app, so
// they are emptied before the root view is made and nothing from an earlier app carries over.
App::App(Vec2 canvasSize) : canvasSize_(canvasSize) {
  engine::current().time.reset();
  engine::current().input.reset();
  tween::clear();
  engine::current().scenes.clear();
  engine::current().app = this;
  setViewGoneHook(&forgetView);
  root_ = View::make("Root");
  root_->setSize(canvasSize_);
  root_->setLiveRoot(true);
}

App::~App() {
  tween::clear();
  // Tear the scene down while the registry and the router still work.
  root_.reset();
  // onDisable and onDestroy ran while the root went away and may have started tweens, so they are
  // cleared a second time.
  tween::clear();
  engine::current().scenes.clear();
  setViewGoneHook(nullptr);
  // Left alone if another app has taken the slot.
  if (engine::current().app == this) engine::current().app = nullptr;
  engine::current().time.reset();
  engine::current().input.reset();
}

void App::setCanvasSize(Vec2 size) {
  canvasSize_ = size;
  root_->setSize(size);
}

// A 540 by 1170 window gives 1080 * 1170 / 540 = 2340 units of height. A window without area gets
// the default canvas, which also avoids dividing by zero.
Vec2 App::canvasSizeForWindow(int width, int height) {
  if (width <= 0 || height <= 0) return kDefaultCanvas;
  return {kCanvasWidth, kCanvasWidth * static_cast<float>(height) / static_cast<float>(width)};
}

void App::pointerDown(Vec2 c, int finger) { events_.push_back(PointerEvt{kDown, c, finger, 0}); }
void App::pointerMove(Vec2 c, int finger) { events_.push_back(PointerEvt{kMove, c, finger, 0}); }
void App::pointerUp(Vec2 c, int finger) { events_.push_back(PointerEvt{kUp, c, finger, 0}); }
void App::mouseWheel(Vec2 c, float notches) {
  events_.push_back(PointerEvt{kWheel, c, 0, notches});
}
void App::keyDown(Key key) { events_.push_back(KeyEvt{key, true}); }
void App::keyUp(Key key) { events_.push_back(KeyEvt{key, false}); }
void App::textInput(std::string text) { events_.push_back(TextEvt{std::move(text)}); }
void App::setApplicationPaused(bool paused) { events_.push_back(PauseEvt{paused}); }

// Later calls return early, so the callbacks run once per app. The test is on the view alone, so a
// disabled behaviour on an active view is told as well.
void App::quit() {
  if (quit_) return;
  quit_ = true;
  forEachBehaviour([](Behaviour& b) {
    if (b.view()->activeInHierarchy()) b.onApplicationQuit();
  });
}

void App::forEachBehaviour(const std::function<void(Behaviour&)>& fn) {
  auto& list = engine::current().scenes.behaviours();
  const size_t n = list.size();  // behaviours awoken meanwhile wait for the next round
  // Goes by index because a callback may add behaviours and so reallocate the list; a slot may
  // also be null.
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = list[i]) fn(*b);
}

void App::handle(const Event& e) {
  if (const auto* p = std::get_if<PointerEvt>(&e)) {
    switch (p->type) {
      case kDown:
        router_.pointerDown(*root_, p->pos, p->finger);
        break;
      case kMove:
        router_.pointerMove(*root_, p->pos, p->finger);
        break;
      case kUp:
        router_.pointerUp(*root_, p->pos, p->finger);
        break;
      default:
        router_.wheel(*root_, p->pos, p->notches);
        break;
    }
  } else if (const auto* k = std::get_if<KeyEvt>(&e)) {
    // Input is updated before the callbacks, so a behaviour that asks it from onKeyDown or onKeyUp
    // finds the new state.
    engine::current().input.setKey(k->key, k->down);
    Key key = k->key;
    bool down = k->down;
    forEachBehaviour([key, down](Behaviour& b) {
      if (!b.isActiveAndEnabled()) return;
      if (down)
        b.onKeyDown(key);
      else
        b.onKeyUp(key);
    });
  } else if (const auto* t = std::get_if<TextEvt>(&e)) {
    engine::current().input.addText(t->text);
    std::string text = t->text;
    forEachBehaviour([&text](Behaviour& b) {
      if (b.isActiveAndEnabled()) b.onText(text);
    });
  } else if (const auto* pe = std::get_if<PauseEvt>(&e)) {
    // Behaviours hear only of changes; pausing twice in a row calls them once.
    if (pe->paused == paused_) return;
    paused_ = pe->paused;
    bool paused = paused_;
    forEachBehaviour([paused](Behaviour& b) {
      if (b.view()->activeInHierarchy()) b.onApplicationPause(paused);
    });
  }
}

void App::step(double realDeltaSeconds) {
  SceneRegistry& reg = engine::current().scenes;
  // Taken before the first phase, so the comparison at the end of the step covers view changes
  // made in all of them.
  const uint64_t changesBefore = View::changeCount();
  // 1. clock
  engine::current().time.advance(realDeltaSeconds);
  engine::current().input.beginFrame();
  // 2. platform events
  std::vector<Event> events;
  // Swapped out first: an event queued by a callback lands in the emptied events_ and waits for
  // the next step, and the vector being walked never grows.
  events.swap(events_);
  for (const Event& e : events) handle(e);
  reg.compact();
  // 3. start, then update
  reg.forEachTicking([](Behaviour& b) {
    // Starting has a pass of its own, so the start() calls are done before the first update() of
    // this frame. A behaviour that is inactive now gets start() in the first frame that finds it
    // active.
    if (!SceneAccess::started(b) && b.isActiveAndEnabled()) {
      SceneAccess::started(b) = true;
      b.start();
    }
  });
  reg.forEachTicking([](Behaviour& b) {
    // A behaviour without an update of its own has said so on its first one.
    if (SceneAccess::updates(b) && SceneAccess::started(b) && b.isActiveAndEnabled()) b.update();
  });
  reg.compact();
  // 4. routines
  reg.forEachTicking([](Behaviour& b) { SceneAccess::routines(b).tick(RoutineSet::Phase::Frame); });
  reg.compact();
  // 5. delayed calls
  reg.forEachTicking([](Behaviour& b) { SceneAccess::invokes(b).tick(); });
  reg.compact();
  // 6. tweens
  tween::update(engine::current().time.deltaTime(), engine::current().time.unscaledDeltaTime());
  // 7. self-animating components
  reg.forEachAnimated([](Component& c) {
    // Checked at the moment of the call, since an earlier component in this pass may have disabled
    // this one.
    if (c.isActiveAndEnabled())
      c.animate(engine::current().time.deltaTime(), engine::current().time.unscaledDeltaTime());
  });
  reg.compact();
  // 8. deferred destruction
  View::flushDestroyed();
  reg.compact();
  // 9. main-thread queue
  engine::current().dispatcher.runPending();
  // 10. render
  drewLastStep_ = false;
  // The null test must come first, as frameNeedsDrawing() uses renderer_ unchecked.
  if (renderer_ && frameNeedsDrawing()) {
    renderer_->letterbox = letterbox_;
    if (redrawRequested_) renderer_->outputLost();
    renderer_->render(*root_, canvasSize_);
    drewLastStep_ = true;
    // Cleared only after a render, so a request made while no renderer is set stays pending.
    redrawRequested_ = false;
  }
  // 11. end of frame
  reg.forEachTicking(
      [](Behaviour& b) { SceneAccess::routines(b).tick(RoutineSet::Phase::EndOfFrame); });
  reg.compact();
  reg.prune();
  changedInLastStep_ = View::changeCount() != changesBefore;
}

// Compares what would be drawn with what was drawn last and records the new values in the same go.
// A true result must therefore be followed by a render: asking again would compare the frame with
// itself.
bool App::frameNeedsDrawing() {
  if (renderer_->drawsEveryFrame()) return true;
  buildDrawList(*root_, drawItems_);
  const uint64_t fingerprint = drawFingerprint(drawItems_);
  // The bars, canvas size, style and renderer are compared separately from the fingerprint, which
  // is computed from the draw items alone.
  const bool draw = redrawRequested_ || renderer_->settling() || renderer_ != drawnBy_ ||
                    fingerprint != drawnFingerprint_ || letterbox_ != drawnLetterbox_ ||
                    canvasSize_ != drawnCanvas_ || engine::current().renderStyle != drawnStyle_;
  drawnBy_ = renderer_;
  drawnFingerprint_ = fingerprint;
  drawnLetterbox_ = letterbox_;
  drawnCanvas_ = canvasSize_;
  drawnStyle_ = engine::current().renderStyle;
  return draw;
}

bool App::isStill() const { return secondsUntilWork() == std::numeric_limits<double>::infinity(); }

double App::secondsUntilWork() const {
  // These kinds of work are checked here and mean a frame is due at once; otherwise the registry
  // answers for the scene's components. A view changed in the last step asks for one more frame,
  // so sleeping starts only after a step that changed nothing.
  if (!events_.empty() || changedInLastStep_ || redrawRequested_ || router_.held() ||
      (renderer_ && renderer_->settling()) || tween::activeCount() != 0 ||
      engine::current().dispatcher.pendingCount() != 0)
    return 0;
  return engine::current().scenes.secondsUntilWork();
}

}  // namespace engine
