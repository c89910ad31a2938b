#pragma once
// What the text module (crosswheel-text.so, ttf_text.cpp) hands the game: the SDL_ttf calls the
// renderer makes and a fontconfig lookup. The game links neither library (nor FreeType and
// HarfBuzz behind them); the renderer loads the module with the first text it draws
// (engine/sdl/module_apis.h), so a headless run never maps it. Errors read as SDL_GetError().
#include <SDL_ttf.h>

#include <string>

namespace engine::text {

struct Api {
  int (*init)();
  void (*quit)();
  TTF_Font* (*openFontRW)(SDL_RWops* source, int freeSource, int pixelSize);
  void (*closeFont)(TTF_Font* font);
  int (*fontHeight)(const TTF_Font* font);
  int (*fontLineSkip)(const TTF_Font* font);
  int (*sizeUtf8)(TTF_Font* font, const char* text, int* width, int* height);
  SDL_Surface* (*renderUtf8Blended)(TTF_Font* font, const char* text, SDL_Color color);
  // The file fontconfig picks for a pattern ("sans:bold:lang=en"); false when none.
  bool (*matchFont)(const char* pattern, std::string& file);
};

using GetApiFn = const Api* (*)();
inline constexpr const char* kGetApiSymbol = "crosswheel_text_api";
inline constexpr const char* kTextModuleName = "crosswheel-text.so";

}  // namespace engine::text

extern "C" const engine::text::Api* crosswheel_text_api();
