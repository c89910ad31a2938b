// Frame pictures (engine/frame_pictures.h) as picture sources: one surface per name, rebuilt
// when the pixels change, and a version tag in the baked texture's key so a new frame is
// uploaded instead of an old one copied.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/sdl/renderer.h"

namespace engine {

SDL_Surface* SdlRenderer::framePictureSource(const std::string& name) {
  const FramePicture* picture = engine::current().pictures.find(name);
  auto held = frames_.find(name);
  if (!picture) {
    if (held != frames_.end()) {
      SDL_FreeSurface(held->second.surface);
      frames_.erase(held);
    }
    return nullptr;
  }
  if (held != frames_.end() && held->second.version == picture->version)
    return held->second.surface;
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32,
                                                     SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* converted = nullptr;
  if (rgba) {
    SDL_LockSurface(rgba);
    for (int y = 0; y < picture->height; ++y)
      std::memcpy(static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  picture->rgba.data() + static_cast<size_t>(y) * picture->width * 4,
                  static_cast<size_t>(picture->width) * 4);
    SDL_UnlockSurface(rgba);
    converted = SDL_ConvertSurfaceFormat(rgba, bakedPixelFormat(), 0);
    SDL_FreeSurface(rgba);
  }
  if (held != frames_.end()) SDL_FreeSurface(held->second.surface);
  frames_[name] = {converted, picture->version};
  return converted;
}

std::string SdlRenderer::framePictureTag(const std::string& name) const {
  const FramePicture* picture = engine::current().pictures.find(name);
  if (!picture) return {};
  char tag[24];  // formatted by hand: g++ 12 warns falsely on a short string append here
  std::snprintf(tag, sizeof tag, "@%llu", static_cast<unsigned long long>(picture->version));
  return tag;
}

void SdlRenderer::freeFramePictures() {
  for (auto& [name, held] : frames_) SDL_FreeSurface(held.surface);
  frames_.clear();
}

}  // namespace engine
