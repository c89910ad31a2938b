/*
 * Paints the app icon from a single list of shapes in two ways: as pixels, through distance fields
 * on a Canvas, and as SVG text. Both walk the list in order, so later shapes cover earlier ones
 * and an edit to the list changes both outputs. writeAppIcons() then saves one PNG for each size
 * and one scalable SVG in the folder layout of an icon theme. A new kind of shape needs a branch
 * in both sdfOf() and svgOf().
 */
#include "app_icon.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "png_writer.h"

namespace art {
namespace {

constexpr float kUnits = 128;  // the icon is designed on a 128-unit square
// Every size is drawn afresh from the shapes, not scaled from a larger picture, and also names its
// folder, such as 48x48.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

const Col kTileTop = Col::hex(0x7B5CFF), kTileBottom = Col::hex(0x3D7BE6);
const Col kShadow{0, 0, 0, 0.18f};

enum class Kind { Box, Disc, Stroke };
struct Shape {
  Kind kind;
  // `radius` is the corner radius of a Box, the radius of a Disc and half the line width of a
  // Stroke. A Disc leaves c and d at 0.
  float a, b, c, d, radius;  // Box: centre and half sizes; Disc: centre; Stroke: both ends
  Col colour;
  bool gradient = false;  // the tile's top-to-bottom gradient instead of `colour`
  bool shadow = false;    // a soft copy below it, as the game's tiles have
};

std::vector<Shape> shapes() {
  std::vector<Shape> list;
  // Spans 6 to 122 both ways, a margin of 6 units. The gradient replaces its colour, but the SVG
  // still takes the opacity from it.
  list.push_back({Kind::Box, 64, 64, 58, 58, 26, kTileTop, true});
  // The found word across the top and one more cell of the word going down.
  for (float x : {41.0f, 64.0f, 87.0f})
    list.push_back({Kind::Box, x, 32, 10, 10, 4, kGold, false, true});
  // Cells are 20 wide and 23 apart, so 55 = 32 + 23 puts this one directly below the last cell of
  // the row.
  list.push_back({Kind::Box, 87, 55, 10, 10, 4, kWhite, false, true});
  // The wheel: a light disc, the traced line, the letter buttons.
  list.push_back({Kind::Disc, 64, 93, 0, 0, 25, kWhite.withAlpha(0.28f), false, true});
  // Both lines end at the centres of letter buttons, which come later in the list and so cover the
  // line ends.
  list.push_back({Kind::Stroke, 64, 78, 78, 101, 3, kGold});
  list.push_back({Kind::Stroke, 78, 101, 50, 101, 3, kGold});
  for (const auto& [x, y] : {std::pair{64.0f, 78.0f}, {50.0f, 101.0f}, {78.0f, 101.0f}})
    list.push_back({Kind::Disc, x, y, 0, 0, 7.5f, kWhite});
  return list;
}

// `k` is pixels per design unit and scales positions, sizes and radii alike. Stroke leaves the
// switch for the final return.
Sdf sdfOf(const Shape& s, float k, float dy = 0) {
  switch (s.kind) {
    case Kind::Box:
      return roundBox(s.a * k, (s.b + dy) * k, s.c * k, s.d * k, s.radius * k);
    case Kind::Disc:
      return circle(s.a * k, (s.b + dy) * k, s.radius * k);
    case Kind::Stroke:
      break;
  }
  return capsule(s.a * k, (s.b + dy) * k, s.c * k, (s.d + dy) * k, s.radius * k);
}

// Eight bytes hold "#", six digits and the terminator, which requires channels from 0 to 1.
// Rounding keeps a channel that comes out just under 123 at 7B. Alpha is left out; svgOf() writes
// it as a separate opacity.
std::string hex(Col c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  return text;
}

// Turns centre and half sizes into what SVG expects: the tile's 64 and 58 become x = 6 and width =
// 116, and a stroke's radius of 3 becomes a width of 6. snprintf cuts silently at 255 characters,
// so a longer element needs a larger buffer.
std::string svgOf(const Shape& s, const std::string& paint, float alpha, float dy) {
  char text[256];
  switch (s.kind) {
    case Kind::Box:
      std::snprintf(text, sizeof text,
                    "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\" "
                    "fill-opacity=\"%g\"/>\n",
                    s.a - s.c, s.b - s.d + dy, 2 * s.c, 2 * s.d, s.radius, paint.c_str(), alpha);
      break;
    case Kind::Disc:
      std::snprintf(text, sizeof text,
                    "<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\" fill-opacity=\"%g\"/>\n", s.a,
                    s.b + dy, s.radius, paint.c_str(), alpha);
      break;
    case Kind::Stroke:
      std::snprintf(text, sizeof text,
                    "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\" stroke=\"%s\" "
                    "stroke-opacity=\"%g\" stroke-width=\"%g\" stroke-linecap=\"round\"/>\n",
                    s.a, s.b + dy, s.c, s.d + dy, paint.c_str(), alpha, 2 * s.radius);
      break;
  }
  return text;
}

}  // namespace

void drawAppIcon(Canvas& c) {
  // Taken from the width alone, so the canvas should be square: 512 pixels give 4 per unit, 16
  // give 0.125.
  const float k = static_cast<float>(c.width()) / kUnits;
  for (const Shape& s : shapes()) {
    // Painted before its own shape, so the shape covers it, yet it still falls on the shapes drawn
    // earlier.
    if (s.shadow) c.shadow(sdfOf(s, k), 0, 2.5f * k, 2.5f * k, kShadow.a);
    if (s.gradient) {
      const float height = static_cast<float>(c.height());
      c.fill(sdfOf(s, k), [&](float, float y) { return mix(kTileTop, kTileBottom, y / height); });
    } else {
      c.fill(sdfOf(s, k), s.colour);
    }
  }
}

std::string appIconSvg() {
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" "
      "viewBox=\"0 0 128 128\">\n<defs><linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" "
      "y2=\"1\"><stop offset=\"0\" stop-color=\"" +
      hex(kTileTop) + "\"/><stop offset=\"1\" stop-color=\"" + hex(kTileBottom) +
      "\"/></linearGradient></defs>\n";
  for (const Shape& s : shapes()) {
    // A crisp offset copy stands for the painted soft shadow.
    if (s.shadow) svg += svgOf(s, "#000000", kShadow.a, 2.5f);
    // "url(#tile)" must match the gradient id in the header above. The opacity carries through the
    // wheel's 0.28.
    svg += svgOf(s, s.gradient ? "url(#tile)" : hex(s.colour), s.colour.a, 0);
  }
  return svg + "</svg>\n";
}

// Returns 0 when all is written, or 1 at the first failure, leaving the files already saved in
// place.
int writeAppIcons(const std::filesystem::path& dir, const std::string& name) {
  for (int size : kSizes) {
    Canvas canvas(size, size);
    drawAppIcon(canvas);
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const auto file = dir / folder / "apps" / (name + ".png");
    std::error_code ec;
    // The error code is not read here because a missing folder makes writePng() fail, and that is
    // reported.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!writePng(file, size, size, 4, canvas.bytes(4))) {
      std::fprintf(stderr, "art: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  const auto svgFile = dir / "scalable" / "apps" / (name + ".svg");
  std::error_code ec;
  std::filesystem::create_directories(svgFile.parent_path(), ec);
  std::ofstream(svgFile, std::ios::trunc) << appIconSvg();
  if (!std::filesystem::is_regular_file(svgFile, ec)) {
    std::fprintf(stderr, "art: cannot write %s\n", svgFile.c_str());
    return 1;
  }
  return 0;
}

}  // namespace art
