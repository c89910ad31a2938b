#pragma once
// The window as the player left it: its size, the top-left of its frame on the desktop and
// whether it was fullscreen (then size and position are those it goes back to). Kept as a small
// JSON file, "window.json" in the state folder, replaced whole (temp file + rename) so a crash
// never leaves half a file; restored at the next start and fitted to the displays there.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/command_line.h"

namespace engine {

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// A display's area in desktop coordinates (the usable part, without panels).
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct WindowState {
  WindowSize size;
  std::optional<ScreenPoint> position;  // none: the system places the window
  bool fullscreen = false;
  bool operator==(const WindowState&) const = default;
};

// Paths::stateDir() / "window.json".
std::filesystem::path windowStateFile();

// None for a missing file (quietly) or an unreadable one (with a warning).
std::optional<WindowState> loadWindowState(const std::filesystem::path& file);
std::optional<WindowState> parseWindowState(std::string_view json, std::string_view sourceName);
std::string windowStateJson(const WindowState& state);
// False (with a warning) when the file cannot be written; the old file then stays as it was.
bool saveWindowState(const std::filesystem::path& file, const WindowState& state);

// The state moved onto the displays that exist: onto the display it mostly lies on, or centred
// on the first one when it lies on none (a monitor unplugged since); no larger than that display
// and no smaller than the minimum; wholly inside the display when it fits. Without displays the
// state only gets the minimum size.
WindowState fitToDisplays(WindowState state, std::span<const ScreenRect> displays,
                          WindowSize minimum);

}  // namespace engine
