#pragma once
// Grows a view's subtree in place by a factor: its size and every descendant's size and local
// position, corner radius, outline width and font size. The view's own position and scale stay,
// so tweens and press effects that return it to its scale keep working, and the subtree draws
// exactly as if it were scaled by the factor.
namespace engine {

class View;

void growSubtree(View* v, float factor);

}  // namespace engine
