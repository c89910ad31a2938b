// SDL_ttf and fontconfig behind the text module crosswheel-text.so.
#include <fontconfig/fontconfig.h>

#include "engine/sdl/modules/text_api.h"

namespace {

bool matchFont(const char* patternText, std::string& file) {
  // A private configuration, released after the lookup, rather than fontconfig's global one
  // that lives until exit.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
  if (!pattern) {
    FcConfigDestroy(config);
    return false;
  }
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* name = nullptr;
  const bool found = match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch && name;
  if (found) file = reinterpret_cast<const char*>(name);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace

extern "C" const engine::text::Api* crosswheel_text_api() {
  static const engine::text::Api api{
      TTF_Init,         TTF_Quit,     TTF_OpenFontRW,         TTF_CloseFont, TTF_FontHeight,
      TTF_FontLineSkip, TTF_SizeUTF8, TTF_RenderUTF8_Blended, matchFont};
  return &api;
}
