#pragma once
// The renderer's text and picture libraries, each from its module, loaded on first use
// (engine/sdl/module_loader.h). nullptr when the module is missing: text or pictures are then
// not drawn, with one line in the log.
#include "engine/sdl/modules/image_api.h"
#include "engine/sdl/modules/text_api.h"

namespace engine {

const text::Api* textModule();
const image::Api* imageModule();

}  // namespace engine
