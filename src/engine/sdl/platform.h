#pragma once
// The desktop window: SDL set up with the application id, a resizable high-density window that
// remembers its place (engine/sdl_window.h), the app's canvas scaled to fit the renderer's
// output and centred, mouse and touch mapped through the same fit to canvas pointer events,
// keys and text passed on, F11 / Alt+Enter for fullscreen, focus changes as pause and resume,
// and frames paced by vsync (or a 60 Hz cap without it).
#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/platform.h"

union SDL_Event;

namespace engine {

// The engine key for an SDL key code, Key::Unknown for keys the game does not use.
Key keyFromSdl(int keycode);

// Text typed, without the spaces the Space key also sends as text (Space arrives as a key).
std::string typedText(const char* text);

}  // namespace engine
