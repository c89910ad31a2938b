/*
 * Turns coloured text runs into one ARGB surface. Words and spaces are measured and packed into
 * lines, pieces of one colour are merged and given x offsets, and each piece is then rendered and
 * copied to its place. The same font handle serves measuring and drawing, so offsets match the
 * glyphs. Nothing is kept between calls: intermediate surfaces are freed here and the caller gets
 * the finished one.
 */
#include "engine/sdl/text_baker.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/sdl/font_library.h"
#include "engine/sdl/module_apis.h"
#include "engine/sdl/shape_baker.h"

namespace engine {
namespace {

SDL_Color toSdl(Color c) {
  auto channel = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {channel(c.r), channel(c.g), channel(c.b), 255};
}

struct Segment {
  std::string text;
  Color color;
  int x = 0, width = 0;
};
using Line = std::vector<Segment>;

// Empty text and a failed measurement both count as width 0, so layout carries on without an error
// path.
int measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || textModule()->sizeUtf8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Splits runs into words and spaces and fills lines, breaking before a word that would pass
// wrapWidth. A word longer than the whole width gets a line of its own rather than being cut.
std::vector<Line> layoutLines(TTF_Font* font, const std::vector<TextRun>& runs, int wrapWidth) {
  std::vector<Line> lines(1);
  int lineWidth = 0;
  // lineWidth sums token widths measured one by one. With wrapWidth 100 and 80 already used, a
  // word 30 wide gives 110 and starts a new line; a space token never causes a break.
  auto add = [&](std::string_view token, Color color) {
    const bool space = token.find_first_not_of(' ') == std::string_view::npos;
    const int width = measure(font, std::string(token));
    if (wrapWidth > 0 && !space && lineWidth > 0 && lineWidth + width > wrapWidth) {
      while (!lines.back().empty() &&
             lines.back().back().text.find_first_not_of(' ') == std::string::npos)
        lines.back().pop_back();  // trailing spaces do not count towards alignment
      lines.emplace_back();
      lineWidth = 0;
    }
    // While wrapping, spaces at the start of a later line are dropped so they do not indent it;
    // the first line keeps its leading spaces.
    if (space && lineWidth == 0 && lines.size() > 1 && wrapWidth > 0) return;
    lines.back().push_back({std::string(token), color, 0, width});
    lineWidth += width;
  };
  for (const TextRun& run : runs) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (rest.front() == '\n') {
        lines.emplace_back();
        lineWidth = 0;
        rest.remove_prefix(1);
        continue;
      }
      const bool space = rest.front() == ' ';
      // The front is not a newline here, so end is at least 1 and the loop always advances.
      size_t end = space ? rest.find_first_not_of(' ') : rest.find_first_of(" \n");
      if (end == std::string_view::npos) end = rest.size();
      add(rest.substr(0, end), run.color);
      rest.remove_prefix(end);
    }
  }
  // Neighbouring pieces of one colour are drawn as one string so kerning across them holds.
  for (Line& line : lines) {
    Line merged;
    for (Segment& s : line) {
      if (!merged.empty() && merged.back().color == s.color)
        merged.back().text += s.text;
      else
        merged.push_back(std::move(s));
    }
    int x = 0;
    // Widths are measured again because kerning can make a merged string differ from the sum of
    // its tokens.
    for (Segment& s : merged) {
      s.x = x;
      s.width = measure(font, s.text);
      x += s.width;
    }
    line = std::move(merged);
  }
  return lines;
}

// Copies glyph pixels keeping the stronger coverage where neighbouring runs overlap a little.
void blitMax(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  for (int y = 0; y < src->h; ++y) {
    const int ty = dy + y;
    if (ty < 0 || ty >= dst->h) continue;
    const auto* s = static_cast<const Uint8*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
    auto* d = static_cast<Uint8*>(dst->pixels) + static_cast<ptrdiff_t>(ty) * dst->pitch;
    for (int x = 0; x < src->w; ++x) {
      const int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      // Both surfaces are ARGB8888: alpha is the top byte of each pixel.
      Uint32 sp, dp;
      std::memcpy(&sp, s + x * 4, 4);
      std::memcpy(&dp, d + tx * 4, 4);
      // The whole pixel is replaced, not blended: alpha 200 overwrites 120, while an equal or
      // weaker one leaves the target alone.
      if ((sp >> 24) > (dp >> 24)) std::memcpy(d + tx * 4, &sp, 4);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
}

}  // namespace

SDL_Surface* bakeText(FontLibrary& fonts, const std::vector<TextRun>& runs,
                      const TextStyle& style) {
  bool empty = true;
  for (const TextRun& run : runs) empty = empty && run.text.empty();
  if (empty) return nullptr;
  TTF_Font* font = fonts.font(style.pixelSize, style.bold);
  if (!font) return nullptr;
  std::vector<Line> lines = layoutLines(font, runs, style.wrapWidth);

  int width = 0;
  for (const Line& line : lines)
    width = std::max(width, line.empty() ? 0 : line.back().x + line.back().width);
  const int lineSkip = std::max(
      static_cast<int>(std::lround(textModule()->fontLineSkip(font) * style.lineSpacing)), 1);
  // lines holds at least one entry, so size() - 1 cannot wrap around. Three lines with a skip of
  // 40 and a font height of 50 give 2 * 40 + 50 = 130.
  const int height =
      static_cast<int>(lines.size() - 1) * lineSkip + std::max(textModule()->fontHeight(font), 1);
  // Text made of newlines alone has lines but no width.
  if (width <= 0) return nullptr;

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, bakedPixelFormat());
  if (!surface) return nullptr;
  // Transparent pixels carry the first run's colour so filtering at glyph edges stays clean.
  const SDL_Color fill = toSdl(runs.empty() ? Color::white() : runs.front().color);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, 0));
  for (size_t row = 0; row < lines.size(); ++row) {
    const Line& line = lines[row];
    const int lineWidth = line.empty() ? 0 : line.back().x + line.back().width;
    // On a surface 200 wide, a line of 150 starts at 0, 50 or 25 for left, right or centre.
    const int x0 = style.align == TextAlign::Left    ? 0
                   : style.align == TextAlign::Right ? width - lineWidth
                                                     : (width - lineWidth) / 2;
    for (const Segment& s : line) {
      // Spaces leave no pixels; their width already sits in the x of the segments after them.
      if (s.text.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* glyphs = textModule()->renderUtf8Blended(font, s.text.c_str(), toSdl(s.color));
      if (!glyphs) continue;
      // blitMax reads four bytes per pixel with alpha on top, so the glyphs are converted first. A
      // piece that fails to render or convert is skipped and the rest is still drawn.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, bakedPixelFormat(), 0);
      SDL_FreeSurface(glyphs);
      if (!rgba) continue;
      blitMax(rgba, surface, x0 + s.x, static_cast<int>(row) * lineSkip);
      SDL_FreeSurface(rgba);
    }
  }
  return surface;
}

}  // namespace engine
