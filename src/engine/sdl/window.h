#pragma once
// The desktop window's shape: opened where the player left it (fitted to the displays that
// exist), never smaller than a usable minimum, and fullscreen on and off. Fullscreen goes
// through the window manager when one runs; without one (a bare X server) nobody would act on
// that request, so the window itself becomes borderless and covers its display, and leaving
// fullscreen puts back the size and place it had.
#include <vector>

#include "engine/window_state.h"

struct SDL_Window;

namespace engine {

class DesktopWindow {
 public:
  // Small enough for a laptop's screen, large enough that the buttons stay tappable.
  static constexpr WindowSize kMinimumSize{360, 600};

  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False when SDL cannot open it (SDL_GetError says why). Needs SDL's video started. Opens in a
  // window even when wanted.fullscreen: go fullscreen once the renderer exists, since making a
  // renderer may rebuild the window and lose the borderless cover.
  bool open(const char* title, const WindowState& wanted);
  void close();
  SDL_Window* get() const { return window_; }

  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }

  // Call when the size changed: the minimum is only a hint, which a program resizing the window
  // (or a bare X server) need not follow, so a smaller window grows back to it.
  void keepMinimumSize();

  // What to remember: the windowed size and place, and whether it is fullscreen now.
  WindowState state() const;

 private:
  WindowState windowedNow() const;

  SDL_Window* window_ = nullptr;
  bool fullscreen_ = false;
  bool coveringDisplay_ = false;  // fullscreen done by the window itself (no window manager)
  WindowState windowed_;          // the place to go back to when fullscreen ends
};

// The usable area of every display, in SDL's order (the first is the primary one).
std::vector<ScreenRect> usableDisplays();

}  // namespace engine
