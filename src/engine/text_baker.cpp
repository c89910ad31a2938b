/*
 * Turns marked-up text into coloured runs and draws runs into one ARGB surface. parseColorMarkup
 * keeps a stack of colours and emits a run whenever the colour in force may change. bakeText takes
 * such runs, has layoutLines cut them into words, wrap them and give each piece an x offset, then
 * sizes the surface from the widest line and the line count. Each piece is rendered by SDL_ttf,
 * converted to the shared pixel format and merged in by blitMax. Measuring and drawing use the
 * same font, so the offsets match the glyphs.
 */
#include "engine/text_baker.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/font_library.h"
#include "engine/shape_baker.h"

namespace engine {
namespace {

// Reads the value of a colour tag, with or without double quotes around it. Names match exactly,
// so "Red" fails where "red" works. On nullopt parseColorMarkup leaves the tag in the text.
std::optional<Color> parseColorValue(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  struct Named {
    std::string_view name;
    uint32_t rgb;
  };
  static constexpr std::array<Named, 12> kNames = {{{"red", 0xFF0000},
                                                    {"green", 0x008000},
                                                    {"blue", 0x0000FF},
                                                    {"white", 0xFFFFFF},
                                                    {"black", 0x000000},
                                                    {"yellow", 0xFFFF00},
                                                    {"orange", 0xFFA500},
                                                    {"purple", 0x800080},
                                                    {"cyan", 0x00FFFF},
                                                    {"magenta", 0xFF00FF},
                                                    {"grey", 0x808080},
                                                    {"gray", 0x808080}}};
  for (const Named& n : kNames)
    if (value == n.name) return Color::hex(n.rgb);
  if (value.empty() || value.front() != '#') return std::nullopt;
  value.remove_prefix(1);
  if (value.size() != 6 && value.size() != 8) return std::nullopt;
  uint32_t bits = 0;
  for (char c : value) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    // At most eight digits get here, so the shifts fill the 32 bits without losing any.
    bits = bits << 4 | static_cast<uint32_t>(digit);
  }
  if (value.size() == 6) return Color::hex(bits);
  // Eight digits end in the alpha: FF000080 gives the colour FF0000 and alpha 128/255, about 0.5.
  return Color::hex(bits >> 8, (bits & 0xFF) / 255.0f);
}

// Joins text to the previous run when colour and marking agree, so a stray "<" kept as text does
// not split its run: "a<b" stays one run.
void appendRun(std::vector<TextRun>& runs, std::string_view text, Color color, bool marked) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color && runs.back().marked == marked)
    runs.back().text.append(text);
  else
    runs.push_back({std::string(text), color, marked});
}

SDL_Color toSdl(Color c) {
  auto channel = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  // Alpha is fixed at 255 because the baked alpha holds glyph coverage; a run's own alpha is
  // dropped here.
  return {channel(c.r), channel(c.g), channel(c.b), 255};
}

struct Segment {
  std::string text;
  Color color;
  int x = 0, width = 0;
};
using Line = std::vector<Segment>;

// Width in pixels, or 0 for an empty string or when SDL_ttf fails to size it.
int measure(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Splits runs into words and spaces and fills lines, breaking before a word that would pass
// wrapWidth. A word longer than the whole width gets a line of its own rather than being cut.
std::vector<Line> layoutLines(TTF_Font* font, const std::vector<TextRun>& runs, int wrapWidth) {
  std::vector<Line> lines(1);
  int lineWidth = 0;
  auto add = [&](std::string_view token, Color color) {
    const bool space = token.find_first_not_of(' ') == std::string_view::npos;
    const int width = measure(font, std::string(token));
    // With wrapWidth 100, a line holding 70 plus a space of 10 cannot take a word of 30 (110 >
    // 100), so the space is dropped and the word starts a new line. Requiring lineWidth > 0 keeps
    // an overlong word from leaving an empty line before it.
    if (wrapWidth > 0 && !space && lineWidth > 0 && lineWidth + width > wrapWidth) {
      while (!lines.back().empty() &&
             lines.back().back().text.find_first_not_of(' ') == std::string::npos)
        lines.back().pop_back();  // trailing spaces do not count towards alignment
      lines.emplace_back();
      lineWidth = 0;
    }
    // When wrapping, spaces at the start of any line but the first are dropped, including those
    // after an explicit '\n'; leading spaces of the whole text stay.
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
      // A token is either a stretch of spaces or a stretch free of spaces and line breaks, so each
      // pass consumes at least one character and the loop ends.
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
    for (Segment& s : merged) {
      s.x = x;
      // Measured again after merging, since the width of a joined string can differ from the sum
      // of its pieces through kerning. The wrapping above went by the separate widths.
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
      // The whole pixel is replaced, colour included, rather than blended; on equal alpha the
      // pixel already there stays.
      if ((sp >> 24) > (dp >> 24)) std::memcpy(d + tx * 4, &sp, 4);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
}

}  // namespace

bool hasColorMarkup(std::string_view text) {
  return text.find("<color=") != std::string_view::npos;
}

std::vector<TextRun> parseColorMarkup(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Color> stack;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    if (open == std::string_view::npos) break;
    const Color current = stack.empty() ? base : stack.back();
    // Text before the "<" is written out first, while the stack still holds the colour it belongs
    // to.
    appendRun(runs, text.substr(i, open - i), current, !stack.empty());
    const std::string_view rest = text.substr(open);
    const size_t close = rest.find('>');
    // A closing tag with nothing open fails this test and falls through to be kept as text.
    if (rest.starts_with("</color>") && !stack.empty()) {
      stack.pop_back();
      i = open + 8;
      continue;
    }
    if (rest.starts_with("<color=") && close != std::string_view::npos) {
      if (auto color = parseColorValue(rest.substr(7, close - 7))) {
        stack.push_back(*color);
        // close counts from open, not from the start of the text: in "a<color=red>b" open is 1 and
        // close is 10, so parsing resumes at 12, the "b".
        i = open + close + 1;
        continue;
      }
    }
    appendRun(runs, "<", current, !stack.empty());  // not a tag we know: keep it as text
    i = open + 1;
  }
  // Whatever follows the last "<" handled; a tag left unclosed colours the text to its end.
  if (i < text.size())
    appendRun(runs, text.substr(i), stack.empty() ? base : stack.back(), !stack.empty());
  return runs;
}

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
  const int lineSkip =
      std::max(static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)), 1);
  // The last line needs the font's full height rather than a skip: three lines with a skip of 40
  // and a height of 38 make 118. layoutLines returns at least one line, so size() - 1 cannot wrap
  // around.
  const int height =
      static_cast<int>(lines.size() - 1) * lineSkip + std::max(TTF_FontHeight(font), 1);
  // Text made of line breaks alone passes the empty check above but has no width to draw.
  if (width <= 0) return nullptr;

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, bakedPixelFormat());
  if (!surface) return nullptr;
  // Transparent pixels carry the first run's colour so filtering at glyph edges stays clean.
  const SDL_Color fill = toSdl(runs.empty() ? Color::white() : runs.front().color);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, 0));
  for (size_t row = 0; row < lines.size(); ++row) {
    const Line& line = lines[row];
    const int lineWidth = line.empty() ? 0 : line.back().x + line.back().width;
    const int x0 = style.align == TextAlign::Left    ? 0
                   : style.align == TextAlign::Right ? width - lineWidth
                                                     : (width - lineWidth) / 2;
    for (const Segment& s : line) {
      // Spaces have no pixels to draw, and the offsets of later segments already include their
      // width.
      if (s.text.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, s.text.c_str(), toSdl(s.color));
      // A segment that fails to render is left out and the others are still drawn.
      if (!glyphs) continue;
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
