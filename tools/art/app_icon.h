#pragma once
// The game's own icon for the desktop: a crossword row found in gold above the letter wheel
// with a traced line, on a rounded violet tile. One list of shapes is both painted (the PNG
// sizes of the hicolor theme) and written out as SVG (its scalable icon), so the two agree.
#include <filesystem>
#include <string>

#include "canvas.h"

namespace art {

// Paints the icon over the whole square canvas.
void drawAppIcon(Canvas& c);
// The same icon as an SVG document, 128 units square.
std::string appIconSvg();

// Writes <dir>/<n>x<n>/apps/<name>.png for every theme size and <dir>/scalable/apps/<name>.svg;
// the exit code of the art tool (0, or 1 with a message on stderr).
int writeAppIcons(const std::filesystem::path& dir, const std::string& name);

}  // namespace art
