#pragma once
// What the image module (crosswheel-image.so, sdl_image.cpp) hands the game: the SDL_image calls
// that read pictures and write PNG files. The game links none of SDL_image and its PNG, JPEG,
// TIFF and WebP libraries; it loads the module with the first picture (engine/sdl/module_apis.h),
// so a headless run never maps it. Errors read as SDL_GetError().
#include <SDL.h>

namespace engine::image {

struct Api {
  int (*init)(int flags);
  SDL_Surface* (*load)(const char* file);
  SDL_Surface* (*loadRW)(SDL_RWops* source, int freeSource);
  int (*savePng)(SDL_Surface* surface, const char* file);
};

using GetApiFn = const Api* (*)();
inline constexpr const char* kGetApiSymbol = "crosswheel_image_api";
inline constexpr const char* kImageModuleName = "crosswheel-image.so";

}  // namespace engine::image

extern "C" const engine::image::Api* crosswheel_image_api();
