// The web page as the window: the canvas fills the browser's window, frames come from the
// browser's animation frames, mouse and touch (one finger at a time) become canvas pointer
// events through the same fit the renderer draws with, the desktop keys and typed letters
// pass on, and a hidden page pauses the game as a minimised window does.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/app.h"
#include "engine/draw_list.h"
#include "engine/engine_context.h"
#include "engine/frame_stats.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/run_loops.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "engine/viewport.h"
#include "engine/web/canvas_renderer.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
// A still scene draws nothing and asks for no animation frames: it sleeps on a browser timer
// until an event, the next timed routine or delayed call, or a heartbeat once a second for the
// clock-driven checks (the day changing at midnight). A hidden page gets no animation frames
// at all: its moving scene steps, undrawn, on a timer a few times a second.
constexpr double kStillHeartbeat = 1.0;
constexpr double kHiddenStep = 0.1;

struct WebSession {
  App* app = nullptr;
  RunConfig config;
  FrameStats* stats = nullptr;
  CanvasRenderer renderer;
  double last = 0;       // when the last frame stepped, in seconds
  bool resting = false;  // the last frame found nothing to do and the loop slept
  bool hidden = false;
  bool following = false;
  int finger = 0;
};

WebSession* g_session = nullptr;

// Brings the next frame forward: an event came in, or a worker posted to the main thread (the
// dispatcher's hook, called on any thread).
// clang-format off
EM_JS(void, cw_loop_wake_here, (), { cwLoop.wake(); });
// clang-format on
void wakeLoop() {
  if (emscripten_is_main_runtime_thread())
    cw_loop_wake_here();
  else
    MAIN_THREAD_ASYNC_EM_ASM({ cwLoop.wake(); });
}

// Page position (CSS pixels of the canvas) to scene units, through the last frame's fit.
Vec2 toScene(const WebSession& s, double cssX, double cssY) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  const double sx = cssW > 0 ? w / cssW : 1.0, sy = cssH > 0 ? h / cssH : 1.0;
  const Viewport fit = Viewport::fit(w, h, s.app->canvasSize());
  return fit.outputToScene({static_cast<float>(cssX * sx), static_cast<float>(cssY * sy)});
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto& s = *static_cast<WebSession*>(user);
  wakeLoop();
  const Vec2 at = toScene(s, e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0)
    s.app->pointerDown(at);
  else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0)
    s.app->pointerUp(at);
  else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    s.app->pointerMove(at);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
  auto& s = *static_cast<WebSession*>(user);
  wakeLoop();
  // A notch is about 100 pixels in the browser; up is a positive notch as on the desktop.
  const double notches = e->deltaMode == DOM_DELTA_PIXEL ? -e->deltaY / 100.0 : -e->deltaY;
  s.app->mouseWheel(toScene(s, e->mouse.targetX, e->mouse.targetY), static_cast<float>(notches));
  return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto& s = *static_cast<WebSession*>(user);
  wakeLoop();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const Vec2 at = toScene(s, t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (s.following) continue;  // one finger at a time
      s.following = true;
      s.finger = t.identifier;
      s.app->pointerDown(at);
    } else if (s.following && s.finger == t.identifier) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        s.app->pointerMove(at);
      } else {
        s.following = false;
        s.app->pointerUp(at);
      }
    }
  }
  return EM_TRUE;  // no mouse events made up from the touch, no page scrolling
}

Key keyFromName(const char* key) {
  if (std::strlen(key) == 1) {
    const char c = key[0];
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    if (c == ' ') return Key::Space;
    return Key::Unknown;
  }
  if (key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
    const int n = std::atoi(key + 1);
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + (n - 1));
  }
  static const std::pair<const char*, Key> kNamed[] = {
      {"Escape", Key::Escape},    {"Enter", Key::Enter},   {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},          {"Delete", Key::Delete}, {"ArrowLeft", Key::Left},
      {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down},
      {"Home", Key::Home},        {"End", Key::End},       {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown}};
  for (const auto& [name, k] : kNamed)
    if (std::strcmp(name, key) == 0) return k;
  return Key::Unknown;
}

// clang-format off
EM_JS(void, cw_toggle_fullscreen, (), { cwPage.toggleFullscreen(); });
EM_JS(void, cw_fullscreen_on_first_gesture, (), { cwPage.fullscreenOnFirstGesture(); });
// clang-format on

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  auto& s = *static_cast<WebSession*>(user);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  // The desktop's fullscreen keys, not game keys; a key press may ask the browser for it.
  if (std::strcmp(e->key, "F11") == 0 ||
      (std::strcmp(e->key, "Enter") == 0 && e->altKey && !e->ctrlKey && !e->metaKey)) {
    if (down && !e->repeat) cw_toggle_fullscreen();
    return EM_TRUE;
  }
  if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;  // the browser's own shortcuts
  wakeLoop();
  const Key k = keyFromName(e->key);
  if (k != Key::Unknown) {
    if (down)
      s.app->keyDown(k);
    else
      s.app->keyUp(k);
  }
  // A printable character is also typed text, as the desktop's text input sends it.
  if (down && std::strlen(e->key) == 1 && e->key[0] != ' ') s.app->textInput(e->key);
  return k != Key::Unknown;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  auto& s = *static_cast<WebSession*>(user);
  wakeLoop();
  s.hidden = e->hidden;
  s.app->setApplicationPaused(s.hidden);
  if (!s.hidden) s.app->requestRedraw();
  return EM_FALSE;
}

// A resized canvas starts blank: the next frame draws whole.
EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
  auto& s = *static_cast<WebSession*>(user);
  wakeLoop();
  s.app->requestRedraw();
  return EM_FALSE;
}

// One frame; returns when the next one should come: 0 for the next animation frame, a number of
// seconds to sleep (an event wakes the loop sooner), or -1 once the app has quit.
double frame(void* user) {
  auto& s = *static_cast<WebSession*>(user);
  const double now = emscripten_get_now() / 1000.0;
  if (s.app->quitRequested()) return -1;
  double delta = now - s.last;
  if (s.resting) {
    // The clocks move on over the rest, but the wake-up frame is an ordinary one: a tween
    // started by the event must not take the whole rest as its step.
    engine::current().time.rest(delta);
    if (s.stats) s.stats->addIdle(delta);
    delta = RunConfig::kStep;
  }
  s.last = now;
  // A long gap (a debugger, a throttled page) is one ordinary step, not a leap.
  if (delta > 0.25) delta = RunConfig::kStep;
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  s.app->setScreenSize(std::max(1, static_cast<int>(std::lround(cssW * ratio))),
                       std::max(1, static_cast<int>(std::lround(cssH * ratio))));
  s.app->setRenderer(s.hidden ? nullptr : &s.renderer);
  s.app->step(delta);
  if (s.stats) s.stats->addFrame(emscripten_get_now() / 1000.0 - now);
  if (s.app->quitRequested()) return -1;
  const double workIn = s.app->secondsUntilWork();
  s.resting = workIn > 0;
  if (!s.resting) return s.hidden ? kHiddenStep : 0;
  return std::min(workIn, kStillHeartbeat);
}

// Leaves main for the browser's event loop without unwinding the C++ stack above this call:
// the app and the scene made on main's stack (and the settings its callbacks refer to) stay,
// because every later entry from the browser (frames, timers, input events) starts its stack
// below `stack`. From then on `step` runs on animation frames while the scene moves and on a
// timer while it rests; cwLoop.wake() brings the next frame forward to the next animation
// frame (or, on a hidden page, which gets none, to the next turn of the event loop).
// clang-format off
EM_JS(void, cw_hand_over_to_browser, (uintptr_t step, void* arg, uintptr_t stack), {
  queueMicrotask(function() { stackRestore(stack); });
  // Only the latest callback asked for runs: a wake-up replaces the timer or frame before it.
  var latest = 0, timer = 0, frameAsked = false, ended = false;
  function schedule(seconds) {
    var token = ++latest;
    var run = function() {
      if (token === latest) tick();
    };
    clearTimeout(timer);
    timer = 0;
    frameAsked = seconds === 0 && !document.hidden;
    if (frameAsked)
      requestAnimationFrame(run);
    else
      timer = setTimeout(run, seconds * 1000);
  }
  function tick() {
    frameAsked = false;
    stackRestore(stack);
    var next = wasmTable.get(step)(arg);
    if (next < 0) {
      ended = true;
      ++latest;
    } else {
      schedule(next);
    }
  }
  cwLoop.wake = function() {
    if (!ended && !(frameAsked && !document.hidden)) schedule(0);
  };
  schedule(0);
  throw 'unwind';
});
// clang-format on

// clang-format off
EM_JS(uintptr_t, cw_stack_here, (), { return stackSave(); });
// clang-format on

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  out += '"';
}

// Whether a tween moves, scales or turns the view or one of its parents: its place on the page
// is still on its way.
bool moving(const View* view) {
  for (; view; view = view->parent())
    if (tween::isTweening(view)) return true;
  return false;
}

// Every text the last frame would draw, with the names of its view and the view's parent, its
// place on the page in CSS pixels, whether that place is still moving, its opacity and its
// scale: what a browser test reads the screen by.
std::string describeTexts(const WebSession& s) {
  std::vector<DrawItem> items;
  buildDrawList(s.app->root(), items);
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const Viewport& fit = s.renderer.viewport();
  const double perCss = cssW > 0 ? fit.outputWidth / cssW : 1.0;
  std::string out = "[";
  for (const DrawItem& item : items) {
    if (item.kind != DrawItem::Kind::Text || item.text()->text().empty()) continue;
    const Vec2 at = fit.sceneToOutput().apply(item.center);
    if (out.size() > 1) out += ',';
    out += "{\"view\":";
    appendJsonString(out, item.view->name());
    out += ",\"parent\":";
    appendJsonString(out, item.view->parent() ? item.view->parent()->name() : "");
    out += ",\"text\":";
    appendJsonString(out, item.text()->plainText());
    out += ",\"x\":" + std::to_string(at.x / perCss) + ",\"y\":" + std::to_string(at.y / perCss);
    out += std::string(",\"moving\":") + (moving(item.view) ? "true" : "false");
    out += ",\"alpha\":" + std::to_string(item.text()->color.a * item.opacity);
    out += ",\"scale\":" + std::to_string(std::min(std::abs(item.scale.x), std::abs(item.scale.y)));
    out += "}";
  }
  return out + "]";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* cw_probe_texts() {
  static std::string out;
  out = g_session ? describeTexts(*g_session) : "[]";
  return out.c_str();
}

int runWindowed(App& app, const RunConfig& config, FrameStats* stats) {
  g_session = new WebSession;
  WebSession& s = *g_session;
  s.app = &app;
  s.config = config;
  s.stats = stats;
  s.last = emscripten_get_now() / 1000.0;
  app.setRenderer(&s.renderer);
  engine::current().dispatcher.setWakeHook(&wakeLoop);
  emscripten_set_mousedown_callback(kCanvas, &s, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &s, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &s, EM_TRUE, onMouse);
  emscripten_set_wheel_callback(kCanvas, &s, EM_TRUE, onWheel);
  emscripten_set_touchstart_callback(kCanvas, &s, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, &s, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, &s, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, &s, EM_TRUE, onTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, onKey);
  emscripten_set_visibilitychange_callback(&s, EM_TRUE, onVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, onResize);
  // A page may go fullscreen only from the player's own gesture: the setting waits for the
  // first one.
  if (config.fullscreen) cw_fullscreen_on_first_gesture();
  // Step 0 starts the behaviours at time 0, as the desktop's first frame does.
  app.step(0);
  cw_hand_over_to_browser(reinterpret_cast<uintptr_t>(&frame), &s, cw_stack_here());
  return 0;  // not reached: the browser's loop has taken over
}

int runScreenshot(App&, const RunConfig&) {
  log::error("the web build takes no screenshots of its own; the page can be captured instead");
  return 1;
}

}  // namespace engine
