/*
 * Gives drawing code a renderer that works in memory: a software renderer draws into a surface,
 * which the image module then writes as a PNG. The surface is made first and freed last because
 * the renderer draws into its pixels. A failed step leaves its reason in error_, and a failed
 * constructor leaves the renderer null.
 */
#include "engine/sdl/screenshot.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/module_apis.h"

namespace engine {

// Sizes below 1 are raised to 1, so width() and height() may differ from what was asked.
OffscreenTarget::OffscreenTarget(int width, int height) {
  // ARGB8888: SDL's software blitters blend into it on their fast paths.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("cannot create an offscreen surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) error_ = std::string("cannot create a software renderer: ") + SDL_GetError();
}

OffscreenTarget::~OffscreenTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenTarget::width() const { return surface_ ? surface_->w : 0; }
int OffscreenTarget::height() const { return surface_ ? surface_->h : 0; }

bool OffscreenTarget::savePng(const std::filesystem::path& file) {
  if (!surface_) return false;
  // The software renderer batches its commands; flush them into the surface first.
  if (renderer_) SDL_RenderFlush(renderer_);
  const image::Api* api = imageModule();
  if (!api) {
    error_ = "cannot write " + file.string() + ": no image module " + image::kImageModuleName;
    return false;
  }
  // Zero from the module means the file was written.
  if (api->savePng(surface_, file.string().c_str()) != 0) {
    error_ = "cannot write " + file.string() + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
