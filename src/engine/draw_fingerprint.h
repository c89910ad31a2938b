#pragma once
// One number for everything a draw list shows: the order of its items, where and how large
// each sits, its opacity and clip, and every field of its widget that a renderer reads. Two
// frames with the same number look the same, so a window need not draw the second one.
// A widget field a renderer starts to read belongs here too.
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

uint64_t drawFingerprint(const std::vector<DrawItem>& items);
// The same for one item alone (its place in the list aside).
uint64_t drawItemFingerprint(const DrawItem& item);

}  // namespace engine
