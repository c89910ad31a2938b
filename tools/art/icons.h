#pragma once
// The icons of the buttons and badges ("icon/coin", "icon/hint", ...): drawn on a transparent
// square with smooth edges, in colour for the rewards and boosters and in white for the
// navigation buttons (which the game tints).
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

// Every icon name the tool draws, without the "icon/" folder.
const std::vector<std::string>& iconNames();
// Draws icon `name` on a square canvas; false for a name that is not one of iconNames().
bool drawIcon(Canvas& c, const std::string& name);

}  // namespace art
