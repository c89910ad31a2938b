#pragma once
// The Endless group's member pictures: landscapes at dusk, a colour of their own per picture.
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

// The picture keys of the Endless members.
std::vector<std::string> endlessPictureKeys();
// The colour an Endless picture is drawn in, or nullopt for any other key.
std::optional<Col> endlessColour(const std::string& key);

}  // namespace art
