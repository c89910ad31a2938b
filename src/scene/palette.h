#pragma once
// The colours that more than one screen uses. A colour only one screen uses stays in that
// screen's builder, named for what it paints.
#include "engine/math.h"

namespace scene::palette {

inline constexpr engine::Color kInk = engine::Color::hex(0x2B3141);  // labels and dark plates
inline constexpr engine::Color kGold = engine::Color::hex(0xFFC93C);
inline constexpr engine::Color kGoldDeep = engine::Color::hex(0xE0A21B);
inline constexpr engine::Color kGreen = engine::Color::hex(0x3CB371);
inline constexpr engine::Color kGreenDark = engine::Color::hex(0x23865A);
inline constexpr engine::Color kCoral = engine::Color::hex(0xF2994A);
inline constexpr engine::Color kRose = engine::Color::hex(0xE8505B);  // badges, gift box

}  // namespace scene::palette
