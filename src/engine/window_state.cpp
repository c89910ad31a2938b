/*
 * Turns the window's remembered geometry into JSON and back, then adjusts it to the displays
 * present. Reading runs from loadWindowState into parseWindowState, which checks only types and
 * ranges; fitToDisplays is the step that relates the numbers to a real desktop. Saving builds its
 * text with windowStateJson and puts it in place through a temporary file. Failures come back as
 * an empty result or false, with a logged warning.
 */
#include "engine/window_state.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Desktop coordinates stay well inside int; anything beyond is not a place a window was.
constexpr int kCoordinateLimit = 1 << 20;

// The range is tested in 64 bits before narrowing, so 5000000000 is refused instead of wrapping
// into an int. A fractional number such as 800.0 is not an integer to the parser and is refused
// too.
std::optional<int> readInt(const Json& doc, const char* key, int lo, int hi) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
  const auto value = it->get<int64_t>();
  if (value < lo || value > hi) return std::nullopt;
  return static_cast<int>(value);
}

// A 800 x 600 window at (1800, 100) on a 1920 x 1080 display at the origin covers 1920 - 1800 =
// 120 by 600, so 72000. Edges that only touch give 0.
int overlapArea(const ScreenRect& d, int x, int y, int w, int h) {
  const int left = std::max(d.x, x), right = std::min(d.x + d.width, x + w);
  const int top = std::max(d.y, y), bottom = std::min(d.y + d.height, y + h);
  return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

// Puts [start, start + length) inside [lo, lo + room) when it fits, else at lo.
int keepInside(int start, int length, int lo, int room) {
  // The length test comes first because std::clamp needs its lower bound not above its upper one.
  // With start 1500, length 800, lo 0 and room 1920 the result is 1120.
  return length >= room ? lo : std::clamp(start, lo, lo + room - length);
}

}  // namespace

std::filesystem::path windowStateFile() { return Paths::stateDir() / "window.json"; }

std::optional<WindowState> parseWindowState(std::string_view json, std::string_view sourceName) {
  // With exceptions off, broken text gives a discarded value that is no object, so it ends in the
  // same warning as a missing size.
  const Json doc = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
  const auto width = doc.is_object() ? readInt(doc, "width", 1, 16384) : std::nullopt;
  const auto height = doc.is_object() ? readInt(doc, "height", 1, 16384) : std::nullopt;
  if (!width || !height) {
    log::warning(std::string(sourceName) + ": no usable window size; the window opens as new");
    return std::nullopt;
  }
  WindowState state;
  state.size = {*width, *height};
  const auto x = readInt(doc, "x", -kCoordinateLimit, kCoordinateLimit);
  const auto y = readInt(doc, "y", -kCoordinateLimit, kCoordinateLimit);
  // One coordinate alone is no place: the position is dropped and the size still counts.
  if (x && y) state.position = ScreenPoint{*x, *y};
  if (auto it = doc.find("fullscreen"); it != doc.end() && it->is_boolean())
    state.fullscreen = it->get<bool>();
  return state;
}

std::optional<WindowState> loadWindowState(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on text, not on in, so it gets past this test and is turned
  // down by the parser.
  if (!in) {
    log::warning("cannot read " + file.string() + "; the window opens as new");
    return std::nullopt;
  }
  return parseWindowState(text.str(), file.string());
}

std::string windowStateJson(const WindowState& state) {
  Json doc = {
      {"width", state.size.width}, {"height", state.size.height}, {"fullscreen", state.fullscreen}};
  if (state.position) {
    doc["x"] = state.position->x;
    doc["y"] = state.position->y;
  }
  return doc.dump(2) + "\n";
}

bool saveWindowState(const std::filesystem::path& file, const WindowState& state) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  // The process id keeps two running copies from writing the same temporary file. It lies beside
  // the target, so the rename stays within one folder.
  temp += ".tmp-" + std::to_string(getpid());
  const std::string text = windowStateJson(state);
  bool written = false;
  if (std::FILE* out = std::fopen(temp.c_str(), "wb")) {
    // The data is flushed to disk before the rename, so the final name is not given to contents
    // that are still only in memory.
    written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
              std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    // fclose stands first so that the file is closed even after a failed write.
    written = std::fclose(out) == 0 && written;
  }
  if (written) std::filesystem::rename(temp, file, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    log::warning("cannot save the window's place to " + file.string());
    return false;
  }
  return true;
}

WindowState fitToDisplays(WindowState state, std::span<const ScreenRect> displays,
                          WindowSize minimum) {
  WindowSize& size = state.size;
  if (displays.empty()) {
    size.width = std::max(size.width, minimum.width);
    size.height = std::max(size.height, minimum.height);
    return state;
  }
  // The display it mostly lies on; a window without a place belongs to the first display.
  const ScreenRect* home = nullptr;
  // Starting at 0 with a strict comparison leaves home null when nothing overlaps, and gives a tie
  // to the earlier display.
  int best = 0;
  if (state.position) {
    for (const ScreenRect& d : displays) {
      const int area =
          overlapArea(d, state.position->x, state.position->y, size.width, size.height);
      if (area > best) best = area, home = &d;
    }
  }
  // Has to be worked out before the fallback below fills home in.
  const bool lost = state.position && !home;
  if (!home) home = &displays.front();
  // The inner max keeps the bounds in order on a display smaller than the minimum: minimum 540 on
  // a width of 480 gives 540. Size is settled before position, which is computed from it.
  size.width = std::clamp(size.width, minimum.width, std::max(minimum.width, home->width));
  size.height = std::clamp(size.height, minimum.height, std::max(minimum.height, home->height));
  if (lost) {
    state.position = ScreenPoint{home->x + (home->width - size.width) / 2,
                                 home->y + (home->height - size.height) / 2};
  } else if (state.position) {
    state.position->x = keepInside(state.position->x, size.width, home->x, home->width);
    state.position->y = keepInside(state.position->y, size.height, home->y, home->height);
  }
  return state;
}

}  // namespace engine
