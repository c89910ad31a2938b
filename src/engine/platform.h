#pragma once
// The seam between the engine's portable code and the platform back-end built with it: the
// desktop one in engine/sdl/ (SDL, SDL_ttf, SDL_image, SDL_mixer); engine/null/ holds what runs
// with no device at all (the null renderer, the silent audio). Nothing outside a back-end's
// folder includes a platform library's header or names its types.
//
// A back-end provides:
//   - every function declared below;
//   - makeAudioBackend (engine/audio.h): its sound device, or the silent NullAudio when none
//     opens;
//   - a Renderer (engine/renderer.h) that draws a view tree, used by runWindowed and
//     runScreenshot;
//   - pointer, key and text input fed to App (engine/app.h) in canvas units, focus changes as
//     pause and resume, and frames stepped with the real time between them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class App;
class FrameStats;
struct RunConfig;

inline constexpr const char* kApplicationId = "io.github.crosswheel.Crosswheel";
inline constexpr const char* kWindowTitle = "Crosswheel";

// Runs until the window closes, the app quits or quitAfter seconds of game time pass.
// Returns 0, or 1 when the window or its renderer cannot start.
int runWindowed(App& app, const RunConfig& config, FrameStats* stats = nullptr);
// Fixed steps up to screenshotAt, then one frame drawn offscreen at the window's size and
// written as a PNG. Needs no display.
int runScreenshot(App& app, const RunConfig& config);

// A decoded picture: rows of RGBA bytes (R first), width * 4 bytes each, no padding.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
// PNG or JPEG; nothing for any other or a damaged file. Safe on any thread.
std::optional<RgbaPicture> decodePictureFile(const std::filesystem::path& file);
std::optional<RgbaPicture> decodePictureBytes(std::string_view bytes);

// Opens an address in the desktop's browser; false, with a line in the log, when it cannot.
// With no window open (headless runs) the address is only written to the log.
bool openInBrowser(const std::string& url);

// A short notice in a box of its own, for when the game cannot start its window.
void showNotice(const std::string& title, const std::string& text);

// Called by a worker thread the engine did not start itself as it ends: frees what the
// platform's libraries keep per thread (an error text left by a failed decode, say).
void releaseThreadState();

}  // namespace engine
