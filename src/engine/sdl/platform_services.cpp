// The SDL back-end's small services of engine/platform.h: pictures, the browser, notices.
#include <SDL.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/sdl/module_apis.h"

namespace engine {
namespace {

// Takes ownership of the surface and frees it whether or not the conversion succeeds; null passes
// through as no picture, so callers can hand over a failed load directly.
std::optional<RgbaPicture> toRgba(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return std::nullopt;
  RgbaPicture picture;
  picture.width = rgba->w;
  picture.height = rgba->h;
  picture.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Rows are copied one at a time because the surface's pitch may exceed width * 4, while the
  // result is tightly packed: at width 3, row 2 starts at byte 24.
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy(
        row, row + rgba->w * 4,
        picture.pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * rgba->w * 4));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
  return picture;
}

}  // namespace

std::optional<RgbaPicture> decodePictureFile(const std::filesystem::path& file) {
  const image::Api* api = imageModule();
  return toRgba(api ? api->load(file.c_str()) : nullptr);
}

std::optional<RgbaPicture> decodePictureBytes(std::string_view bytes) {
  const image::Api* api = imageModule();
  if (!api) return std::nullopt;
  // SDL reads straight from the caller's memory without copying it, so the bytes must stay alive
  // until the decode below is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return toRgba(rw ? api->loadRW(rw, 1) : nullptr);
}

bool openInBrowser(const std::string& url) {
  // With no video subsystem running, the address is only logged, and that counts as success.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    log::plain("open " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    log::warning(std::string("cannot open the browser: ") + SDL_GetError());
    return false;
  }
  return true;
}

void showNotice(const std::string& title, const std::string& text) {
  // Blocks the calling thread until the user closes the box.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr);
}

void releaseThreadState() { SDL_TLSCleanup(); }

}  // namespace engine
