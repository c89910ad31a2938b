#pragma once
// Texts rendered once into a surface: the markup runs of engine/text_markup.h, explicit line
// breaks, optional word wrapping and per-line alignment. The renderer caches the result; this
// part only knows fonts and pixels.
#include <vector>

#include "engine/text_markup.h"

struct SDL_Surface;

namespace engine {

class FontLibrary;

// A new surface in bakedPixelFormat() the caller frees, or nullptr for an empty text or a font
// failure. Each run's glyphs carry its colour as given (alpha is coverage only): a renderer that
// tints the copy passes white runs.
SDL_Surface* bakeText(FontLibrary& fonts, const std::vector<TextRun>& runs, const TextStyle& style);

}  // namespace engine
