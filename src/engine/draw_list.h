#pragma once
// What a renderer draws, in order: every visible widget (Image, Text, LineRenderer,
// ParticleBurst) of active views, walking the tree in drawing order — children after their
// parent, later siblings on top — with subtrees that carry a sorting order drawn as their own
// layers (lower orders first; equal orders in tree order; the root layer is order 0).
#include <optional>
#include <vector>

#include "engine/affine.h"
#include "engine/math.h"

namespace engine {

class View;
class Component;
class Image;
class Text;
class LineRenderer;
class ParticleBurst;

// Axis-aligned rectangle on the canvas (layout units, canvas centre origin, y up).
struct CanvasRect {
  Vec2 min, max;
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  CanvasRect intersect(const CanvasRect& o) const;
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
};

struct DrawItem {
  enum class Kind { Image, Text, Line, Particles };
  Kind kind;
  const View* view;
  const Component* widget;
  Affine transform;                // view local -> canvas
  Vec2 center;                     // canvas position of the view's centre
  Vec2 size;                       // the view's own size (before scale)
  Vec2 scale;                      // accumulated scale
  float rotation;                  // accumulated rotation, degrees counter-clockwise
  float opacity;                   // product of the group opacities above (multiply into colours)
  std::optional<CanvasRect> clip;  // scroll viewports above

  const Image* image() const;
  const Text* text() const;
  const LineRenderer* line() const;
  const ParticleBurst* particles() const;
};

// Fills out (cleared first). Views pending destruction are skipped.
void buildDrawList(const View& root, std::vector<DrawItem>& out);

// The same walk for input: every active view in drawing order with its clip and whether
// its subtree takes input, for hit tests from the top down.
struct HitItem {
  View* view;
  std::optional<CanvasRect> clip;
  bool interactable;
};
void buildHitList(View& root, std::vector<HitItem>& out);

}  // namespace engine
