/*
 * Positions the children of a view in a row or a grid, in coordinates whose origin is the view's
 * centre with y up. Both apply methods gather the children through laidOut, settle the view's own
 * size first when fitContent is set, and then derive the starting edge from that size. Each child
 * is placed by its centre and keeps its z.
 */
#include "engine/layout.h"

#include <algorithm>
#include <vector>

#include "engine/view.h"

namespace engine {

namespace {
std::vector<View*> laidOut(View& v) {
  std::vector<View*> out;
  for (const auto& c : v.children())
    if (c->activeSelf() && !c->isPendingDestroy()) out.push_back(c.get());
  return out;
}
}  // namespace

void RowLayout::apply() {
  View* v = view();
  if (!v) return;
  auto items = laidOut(*v);
  const bool vertical = axis == Axis::Vertical;
  float total = 0;
  for (View* c : items) total += vertical ? c->size().y : c->size().x;
  if (!items.empty()) total += spacing * static_cast<float>(items.size() - 1);
  Vec2 size = v->size();
  if (fitContent) {
    if (vertical)
      size.y = total + padding.top + padding.bottom;
    else
      size.x = total + padding.left + padding.right;
    v->setSize(size);
  }
  const float avail =
      vertical ? size.y - padding.top - padding.bottom : size.x - padding.left - padding.right;
  // Content longer than the view gives no slack, so every alignment then begins at the start edge
  // and runs over the far one. With 280 available and a total of 200, slack is 80 and Center leads
  // by 40.
  float slack = std::max(0.0f, avail - total);
  float lead = align == Align::Start ? 0 : align == Align::Center ? slack / 2 : slack;
  if (vertical) {
    float y = size.y / 2 - padding.top - lead;
    float x = (padding.left - padding.right) / 2;
    for (View* c : items) {
      float h = c->size().y;
      c->setLocalPosition({x, y - h / 2, c->localPosition().z});
      y -= h + spacing;
    }
  } else {
    float x = -size.x / 2 + padding.left + lead;
    float y = (padding.bottom - padding.top) / 2;
    for (View* c : items) {
      float w = c->size().x;
      c->setLocalPosition({x + w / 2, y, c->localPosition().z});
      x += w + spacing;
    }
  }
}

void GridLayout::apply() {
  View* v = view();
  if (!v) return;
  auto items = laidOut(*v);
  const int cols = std::max(1, columns);
  const int n = static_cast<int>(items.size());
  // Rounds up so a partly filled row counts: 9 items in 4 columns give (9 + 3) / 4 = 3 rows, and
  // no items give 0.
  const int rows = (n + cols - 1) / cols;
  Vec2 size = v->size();
  if (fitContent) {
    size.y = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
             static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    v->setSize(size);
  }
  // Fewer items than columns narrow the block, so 2 items in 4 columns are centred as a pair. The
  // minimum of 1 keeps the gap count from going negative when empty.
  const int usedCols = std::min(cols, std::max(n, 1));
  const float blockW =
      static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
  const float left =
      centerRows ? -blockW / 2 + (padding.left - padding.right) / 2 : -size.x / 2 + padding.left;
  const float top = size.y / 2 - padding.top;
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    View* c = items[static_cast<size_t>(i)];
    c->setSize(cellSize);
    c->setLocalPosition({left + cellSize.x / 2 + static_cast<float>(col) * (cellSize.x + spacing.x),
                         top - cellSize.y / 2 - static_cast<float>(row) * (cellSize.y + spacing.y),
                         c->localPosition().z});
  }
}

}  // namespace engine
