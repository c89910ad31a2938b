/*
 * Fetches each module's table of functions once, in a function-local static; a failed load is
 * remembered as nullptr as well, so callers must check the result and a later call does not retry.
 */
#include "engine/sdl/module_apis.h"

#include "engine/sdl/module_loader.h"

namespace engine {

const text::Api* textModule() {
  static const text::Api* api = [] {
    auto get = reinterpret_cast<text::GetApiFn>(
        moduleEntry(text::kTextModuleName, text::kGetApiSymbol, "no text is drawn"));
    return get ? get() : nullptr;
  }();
  return api;
}

const image::Api* imageModule() {
  static const image::Api* api = [] {
    auto get = reinterpret_cast<image::GetApiFn>(
        moduleEntry(image::kImageModuleName, image::kGetApiSymbol, "no picture is drawn"));
    return get ? get() : nullptr;
  }();
  return api;
}

}  // namespace engine
