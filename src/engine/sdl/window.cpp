/*
 * Opens and closes one SDL window, keeps it above a minimum size and switches it in and out of
 * fullscreen. windowed_ holds the place to return to: open fills it, entering fullscreen refreshes
 * it from the live window, and leaving applies it. The fullscreen method used is remembered too,
 * so that leaving undoes the right one. The window is created hidden and open does not show it.
 */
#include "engine/sdl/window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {
namespace {

// Whether someone will honour a fullscreen request. Only a bare X server has nobody: other
// systems (Wayland, the console, ...) always have a compositor. An X window manager announces
// itself on the root window (_NET_SUPPORTING_WM_CHECK, the desktop's window-manager hints).
bool windowManagerRuns(SDL_Window* window) {
  // SDL needs the version filled in before the query. If the query fails, a manager is assumed and
  // the ordinary fullscreen request is used.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // With True the atom is only looked up, not created, and None means no client has named it on
  // this server. An existing atom does not show that a manager runs now, hence the property read
  // below.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &remaining, &data);
  const bool announced = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return announced;
#else
  return true;
#endif
}

ScreenRect displayBounds(SDL_Window* window) {
  // A negative index means an error, and the first display stands in. The full bounds are taken,
  // not the usable ones, so the cover includes the area of panels.
  const int index = std::max(SDL_GetWindowDisplayIndex(window), 0);
  SDL_Rect r{0, 0, 0, 0};
  SDL_GetDisplayBounds(index, &r);
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

std::vector<ScreenRect> usableDisplays() {
  std::vector<ScreenRect> out;
  // A failed count is negative, so the loop does not run and the list stays empty.
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

DesktopWindow::~DesktopWindow() { close(); }

bool DesktopWindow::open(const char* title, const WindowState& wanted) {
  const std::vector<ScreenRect> displays = usableDisplays();
  windowed_ = fitToDisplays(wanted, displays, kMinimumSize);
  windowed_.fullscreen = false;
  const int x = windowed_.position ? windowed_.position->x : SDL_WINDOWPOS_CENTERED;
  const int y = windowed_.position ? windowed_.position->y : SDL_WINDOWPOS_CENTERED;
  window_ = SDL_CreateWindow(title, x, y, windowed_.size.width, windowed_.size.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) return false;
  SDL_SetWindowMinimumSize(window_, kMinimumSize.width, kMinimumSize.height);
  return true;
}

void DesktopWindow::close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

WindowState DesktopWindow::windowedNow() const {
  WindowState now;
  SDL_GetWindowSize(window_, &now.size.width, &now.size.height);
  // SDL gives the inside's place; the frame's top-left is what a new window is placed by.
  int x = 0, y = 0, top = 0, left = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  // An inside at (108, 130) with a left border of 8 and a top border of 30 gives (100, 100).
  // Borders that cannot be read count as 0.
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  now.position = ScreenPoint{x - left, y - top};
  return now;
}

void DesktopWindow::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (on) {
    // This must come before any change to the window, or the display-sized shape would be
    // remembered as the windowed one.
    windowed_ = windowedNow();
    coveringDisplay_ = !windowManagerRuns(window_);
    if (coveringDisplay_) {
      const ScreenRect d = displayBounds(window_);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, d.x, d.y);
      SDL_SetWindowSize(window_, d.width, d.height);
      SDL_RaiseWindow(window_);
    } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      log::warning(std::string("cannot go fullscreen: ") + SDL_GetError());
      // fullscreen_ is still false here, so state() keeps reading the live window and a later call
      // can try again.
      return;
    }
    fullscreen_ = true;
    return;
  }
  if (coveringDisplay_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
  }
  // Both ways back end in the remembered place, whatever the window manager made of it.
  SDL_SetWindowSize(window_, windowed_.size.width, windowed_.size.height);
  if (windowed_.position)
    SDL_SetWindowPosition(window_, windowed_.position->x, windowed_.position->y);
  fullscreen_ = false;
  coveringDisplay_ = false;
}

void DesktopWindow::keepMinimumSize() {
  if (!window_ || fullscreen_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Each side is raised on its own: 300 x 700 becomes 360 x 700.
  if (w < kMinimumSize.width || h < kMinimumSize.height)
    SDL_SetWindowSize(window_, std::max(w, kMinimumSize.width), std::max(h, kMinimumSize.height));
}

WindowState DesktopWindow::state() const {
  // In fullscreen the live size is the display's, so the remembered place is reported; the same
  // holds when there is no window to ask.
  WindowState s = fullscreen_ || !window_ ? windowed_ : windowedNow();
  s.fullscreen = fullscreen_;
  return s;
}

}  // namespace engine
