// SDL_image behind the image module crosswheel-image.so.
#include <SDL_image.h>

#include "engine/sdl/modules/image_api.h"

extern "C" const engine::image::Api* crosswheel_image_api() {
  static const engine::image::Api api{IMG_Init, IMG_Load, IMG_Load_RW, IMG_SavePNG};
  return &api;
}
