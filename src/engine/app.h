#pragma once
// The app: the root view, the frame loop and the platform's door in.
//
// One frame, step(realDeltaSeconds), always in this order:
//   1. clock: Time advances (frameCount + 1, deltaTime, time, realtime); Input's per-frame
//      flags are cleared;
//   2. platform events queued since the last frame, in arrival order: pointer events go
//      through the input router to buttons and scroll views, keys and text to behaviours
//      (onKeyDown/onKeyUp/onText) and Input, pause/resume to onApplicationPause;
//   3. behaviours: start() for those that have not started yet, then update(), for every
//      enabled behaviour active in the live scene, in the order they were awoken;
//   4. routines whose wait is over (waits on time, next frame, conditions);
//   5. delayed calls that are due (invoke / invokeRepeating);
//   6. tweens;
//   7. self-animating components: animators, particles, layouts, scroll views;
//   8. deferred destruction (View::destroy);
//   9. engine::current().dispatcher.runPending();
//  10. render, if a renderer is set and the frame differs from the last one it drew (see
//      drewLastStep);
//  11. routines waiting for endOfFrame().
// Phases 3-5 and 11 visit only behaviours with frame work (enabled and active, or owning
// routines or delayed calls), phase 7 only enabled animating components, always in awake
// order, so a frame costs the same however much of the scene is hidden.
// Behaviours and views created during a phase take part from the next phase that reaches
// them (a new behaviour gets start() and update() in the next frame's phase 3).
//
// Only one App exists at a time; engine::current().app finds it. Destroying the app tears down the
// scene (onDisable/onDestroy), kills all tweens and resets Time and Input.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/input_router.h"
#include "engine/math.h"
#include "engine/render_style.h"
#include "engine/renderer.h"
#include "engine/view.h"

namespace engine {

class Behaviour;

class App {
 public:
  static constexpr Vec2 kDefaultCanvas{kCanvasWidth, 1920};

  explicit App(Vec2 canvasSize = kDefaultCanvas);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  View& root() { return *root_; }
  // 1080 wide, height from the window's aspect (9:16 gives 1920); the root view takes it.
  Vec2 canvasSize() const { return canvasSize_; }
  void setCanvasSize(Vec2 size);
  static Vec2 canvasSizeForWindow(int width, int height);
  // The screen in pixels: the window's drawable area (or the picture's size) that the canvas
  // is scaled to fit. The platform keeps it current; until it does, the canvas size.
  Vec2 screenSize() const {
    return screenSize_.x > 0 && screenSize_.y > 0 ? screenSize_ : canvasSize_;
  }
  void setScreenSize(int width, int height) {
    screenSize_ = {static_cast<float>(width), static_cast<float>(height)};
  }

  // Not owned; may be null (nothing is drawn).
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* renderer() const { return renderer_; }
  // Reads a picture ahead for the renderer, if there is one (see Renderer::prefetchPicture).
  void prefetchPicture(const std::string& name) const {
    if (renderer_) renderer_->prefetchPicture(name);
  }
  // The bars beside the canvas; the screen in front sets them to match its background.
  void setLetterbox(Letterbox letterbox) { letterbox_ = std::move(letterbox); }
  const Letterbox& letterbox() const { return letterbox_; }

  // Runs one frame (see the order above). realDeltaSeconds is wall-clock time since the
  // last frame; negative values count as 0.
  void step(double realDeltaSeconds);
  // Whether the last step handed its frame to the renderer. A window's renderer gets a frame
  // only when what it would show differs from what it drew last (engine/draw_fingerprint.h),
  // while it settles (Renderer::settling), after a switch of renderer and after
  // requestRedraw; a renderer that drawsEveryFrame gets every one.
  bool drewLastStep() const { return drewLastStep_; }
  // The window lost its picture (exposed, resized, shown again): the next step draws.
  void requestRedraw() { redrawRequested_ = true; }

  // Platform events: queued, handled in phase 2 of the next step. Positions are canvas
  // positions (layout units, canvas centre origin, y up).
  void pointerDown(Vec2 canvas, int finger = 0);
  void pointerMove(Vec2 canvas, int finger = 0);
  void pointerUp(Vec2 canvas, int finger = 0);
  void mouseWheel(Vec2 canvas, float notches);
  void keyDown(Key key);
  void keyUp(Key key);
  void textInput(std::string text);
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  // A quit request (window closed, the game's exit): onApplicationQuit runs at once; the
  // platform loop stops when quitRequested() is true.
  void quit();
  bool quitRequested() const { return quit_; }

  InputRouter& inputRouter() { return router_; }

  // Nothing would change if no frame ran: no queued event, no press held, no tween, routine,
  // delayed call, animating component or clock-driven update, nothing posted to the main
  // thread, and the last frame changed no view. A window may then sleep until an event.
  bool isStill() const;
  // Real seconds a window may sleep before a frame must run: 0 when the next frame has work,
  // the time to the soonest timed routine or delayed call when only those wait, infinity when
  // the scene is still.
  double secondsUntilWork() const;

 private:
  struct PointerEvt {
    int type;
    Vec2 pos;
    int finger;
    float notches;
  };
  struct KeyEvt {
    Key key;
    bool down;
  };
  struct TextEvt {
    std::string text;
  };
  struct PauseEvt {
    bool paused;
  };
  using Event = std::variant<PointerEvt, KeyEvt, TextEvt, PauseEvt>;

  void handle(const Event& e);
  bool frameNeedsDrawing();
  void forEachBehaviour(const std::function<void(Behaviour&)>& fn);

  std::unique_ptr<View> root_;
  Vec2 canvasSize_;
  Vec2 screenSize_{0, 0};
  Renderer* renderer_ = nullptr;
  Letterbox letterbox_;
  InputRouter router_;
  std::vector<Event> events_;
  bool paused_ = false;
  bool quit_ = false;
  bool changedInLastStep_ = true;
  // What the renderer drew last: the scene's fingerprint, the bars, the canvas, the style and
  // which renderer drew it.
  std::vector<DrawItem> drawItems_;
  uint64_t drawnFingerprint_ = 0;
  Letterbox drawnLetterbox_;
  Vec2 drawnCanvas_;
  RenderStyle drawnStyle_;
  const Renderer* drawnBy_ = nullptr;
  bool redrawRequested_ = true;
  bool drewLastStep_ = false;
};

}  // namespace engine
