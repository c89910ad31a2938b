#include "engine/sdl/platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/frame_stats.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/run_loops.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/window.h"
#include "engine/time.h"
#include "engine/viewport.h"

namespace engine {
namespace {

// Maps window positions to the app's canvas through the same fit the renderer draws with, and
// follows one finger at a time.
class PointerMapper {
 public:
  PointerMapper(const App& app, SDL_Window* window, SDL_Renderer* renderer)
      : app_(app), window_(window), renderer_(renderer) {}

  Vec2 fromWindow(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Viewport::fit(ow, oh, app_.canvasSize())
        .outputToScene(windowToOutput({x, y}, ww, wh, ow, oh));
  }
  // Finger positions come normalised to the window (0..1).
  Vec2 fromFinger(float nx, float ny) const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Viewport::fit(ow, oh, app_.canvasSize()).outputToScene({nx * ow, ny * oh});
  }

  // The followed finger; SDL finger ids are any value, so "none" is its own flag.
  bool following = false;
  SDL_FingerID finger = 0;

 private:
  const App& app_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

// How long one event wait may last: a still scene wakes for events, and once a second for a
// heartbeat frame, so that clock-driven checks (the day changing at midnight) still run while
// nothing moves (the frame is drawn only if they change something); a hidden window steps a
// few times a second.
constexpr int kStillWaitMs = 1000;
constexpr int kHiddenWaitMs = 100;

void handleKey(App& app, DesktopWindow& window, const SDL_KeyboardEvent& key, bool down) {
  const SDL_Keycode code = key.keysym.sym;
  const bool altEnter =
      (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
  if (code == SDLK_F11 || altEnter) {
    // The window's own shortcut, not a game key.
    if (down && !key.repeat) window.toggleFullscreen();
    return;
  }
  const Key k = keyFromSdl(code);
  if (k == Key::Unknown) return;
  if (down)
    app.keyDown(k);
  else
    app.keyUp(k);
}

// A user event that only wakes the loop: something was posted to the main thread.
Uint32 g_wakeEvent = static_cast<Uint32>(-1);
void wakeLoop() {
  SDL_Event e{};
  e.type = g_wakeEvent;
  SDL_PushEvent(&e);  // safe from any thread
}

void handleEvent(App& app, DesktopWindow& window, PointerMapper& pointer, const SDL_Event& e,
                 bool& hidden) {
  switch (e.type) {
    case SDL_QUIT:
      app.quit();
      break;
    case SDL_WINDOWEVENT:
      // On a desktop a window that loses focus is still in view, so the game goes away only
      // when it is minimised or hidden, and comes back when it is restored or shown again.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window.keepMinimumSize();
        app.requestRedraw();
      } else if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                 e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        hidden = true;
        app.setApplicationPaused(true);
      } else if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED) {
        hidden = false;
        app.setApplicationPaused(false);
        app.requestRedraw();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        hidden = false;
        app.requestRedraw();
      }
      break;
    // Mouse events that SDL makes up from touches are skipped: the finger events carry them.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        app.pointerDown(
            pointer.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        app.pointerUp(
            pointer.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        app.pointerMove(
            pointer.fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      app.mouseWheel(pointer.fromWindow(static_cast<float>(x), static_cast<float>(y)),
                     e.wheel.preciseY);
      break;
    }
    case SDL_FINGERDOWN:
      if (pointer.following) break;  // one finger at a time
      pointer.following = true;
      pointer.finger = e.tfinger.fingerId;
      app.pointerDown(pointer.fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (pointer.following && pointer.finger == e.tfinger.fingerId)
        app.pointerMove(pointer.fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!pointer.following || pointer.finger != e.tfinger.fingerId) break;
      pointer.following = false;
      app.pointerUp(pointer.fromFinger(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      handleKey(app, window, e.key, true);
      break;
    case SDL_KEYUP:
      handleKey(app, window, e.key, false);
      break;
    case SDL_TEXTINPUT:
      if (std::string text = typedText(e.text.text); !text.empty()) app.textInput(std::move(text));
      break;
    default:
      break;
  }
}

struct SdlSession {
  DesktopWindow window;
  SDL_Renderer* renderer = nullptr;
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    window.close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }
};

}  // namespace

Key keyFromSdl(int code) {
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    default:
      return Key::Unknown;
  }
}

std::string typedText(const char* text) {
  std::string out;
  for (const char* c = text; c && *c; ++c)
    if (*c != ' ') out += *c;
  return out;
}

int runWindowed(App& app, const RunConfig& config, FrameStats* stats) {
  // The application id must be set before SDL starts so the desktop matches the window to
  // its .desktop entry and icon.
  // SDL 2.26 reads both from the environment, not from hints.
  setenv("SDL_VIDEO_X11_WMCLASS", kApplicationId, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kApplicationId, 1);
  SDL_SetHint(SDL_HINT_APP_NAME, kWindowTitle);
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The software renderer draws into the window's surface; left to itself SDL shows that
  // surface through an OpenGL texture, which without a GPU costs more than the drawing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    log::error(std::string("cannot start the display: ") + SDL_GetError() +
               " (use --headless or --screenshot to run without one)");
    return 1;
  }
  SdlSession sdl;
  if (!sdl.window.open(kWindowTitle, {config.window, config.windowPosition, config.fullscreen})) {
    log::error(std::string("cannot open the window: ") + SDL_GetError());
    return 1;
  }
  sdl.renderer = SDL_CreateRenderer(sdl.window.get(), -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window.get(), -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    log::error(std::string("cannot draw into the window: ") + SDL_GetError());
    return 1;
  }
  sdl.window.setFullscreen(config.fullscreen);
  SDL_StartTextInput();

  SdlRenderer renderer(sdl.renderer);
  app.setRenderer(&renderer);
  PointerMapper pointer(app, sdl.window.get(), sdl.renderer);
  g_wakeEvent = SDL_RegisterEvents(1);
  if (g_wakeEvent != static_cast<Uint32>(-1)) engine::current().dispatcher.setWakeHook(&wakeLoop);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  auto secondsSince = [frequency](Uint64 from) {
    return static_cast<double>(SDL_GetPerformanceCounter() - from) / frequency;
  };
  Uint64 last = SDL_GetPerformanceCounter();
  double delta = 0;  // the first frame starts the behaviours at time 0
  bool hidden = false;
  bool mapped = false;
  while (!app.quitRequested()) {
    SDL_Event e;
    // Nothing to draw (a still scene, or no window to see it): sleep in the event wait, at most
    // until a timed routine or delayed call is due. A hidden window whose scene moves still
    // steps, undrawn, a few times a second.
    const double workIn = app.secondsUntilWork();
    const bool still = workIn > 0;
    if (hidden || still) {
      int waitMs = hidden ? kHiddenWaitMs : kStillWaitMs;
      if (still && workIn * 1000.0 < waitMs)
        waitMs = std::max(1, static_cast<int>(std::ceil(workIn * 1000.0)));
      if (config.quitAfter)
        waitMs = static_cast<int>(
            std::clamp((*config.quitAfter - engine::current().time.timeAsDouble()) * 1000.0, 1.0,
                       static_cast<double>(waitMs)));
      const Uint64 waitFrom = SDL_GetPerformanceCounter();
      const bool woken = SDL_WaitEventTimeout(&e, waitMs) != 0;
      const double slept = secondsSince(waitFrom);
      if (stats) stats->addIdle(slept);
      if (woken) handleEvent(app, sdl.window, pointer, e, hidden);
      if (still) {
        // The clocks move on over the rest, but the wake-up frame is an ordinary one: a
        // tween or a fling started by the event must not take the whole rest as its step.
        engine::current().time.rest(slept);
        delta = RunConfig::kStep;
        last = SDL_GetPerformanceCounter();
        if (config.quitAfter &&
            engine::current().time.timeAsDouble() + Time::kEpsilon >= *config.quitAfter)
          break;
        // A short wait with nothing due yet: no frame (the heartbeat is the long one).
        if (!woken && app.secondsUntilWork() > 0 && slept * 1000.0 < kStillWaitMs * 0.9) continue;
      }
    }
    const Uint64 frameFrom = SDL_GetPerformanceCounter();
    while (SDL_PollEvent(&e)) handleEvent(app, sdl.window, pointer, e, hidden);
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(sdl.renderer, &outputWidth, &outputHeight) == 0)
      app.setScreenSize(outputWidth, outputHeight);
    app.setRenderer(hidden ? nullptr : &renderer);
    app.step(delta);
    // The window opens hidden and maps once its first frame (the loading screen) is drawn, so
    // it never shows an empty black frame while that first frame is made.
    if (!mapped) {
      SDL_ShowWindow(sdl.window.get());
      mapped = true;
    }
    if (stats) {
      stats->addFrame(secondsSince(frameFrom));
      if (app.drewLastStep()) stats->addDrawn(engine::current().time.realtimeAsDouble());
    }
    if (config.quitAfter &&
        engine::current().time.timeAsDouble() + Time::kEpsilon >= *config.quitAfter)
      break;
    // Hold the frame to about 60 Hz instead of spinning: a renderer may claim vsync and still
    // present at once (the software one on X11 does); after a real vsync the present has
    // already waited, and nothing is left to wait here.
    if (const double spent = secondsSince(last); spent < RunConfig::kStep)
      SDL_Delay(static_cast<Uint32>((RunConfig::kStep - spent) * 1000.0));
    const Uint64 now = SDL_GetPerformanceCounter();
    delta = static_cast<double>(now - last) / frequency;
    last = now;
  }
  engine::current().dispatcher.setWakeHook(nullptr);
  app.setRenderer(nullptr);
  SDL_StopTextInput();
  if (!config.windowStateFile.empty()) saveWindowState(config.windowStateFile, sdl.window.state());
  return 0;
}

}  // namespace engine
