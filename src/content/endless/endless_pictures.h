#pragma once
// The member pictures of the Endless group ("bg/<key>", "thumb/<key>"), drawn by the art tool,
// and the names its members take in turn.
#include <array>
#include <string_view>

namespace content {

inline constexpr std::array<std::string_view, 4> kEndlessPictures = {"endless_1", "endless_2",
                                                                     "endless_3", "endless_4"};

inline constexpr std::array<std::string_view, 8> kEndlessMemberNames = {
    "Onward", "Horizon", "Far Trail", "Open Road", "Wanderer", "Long Way", "Evermore", "Beyond"};

}  // namespace content
