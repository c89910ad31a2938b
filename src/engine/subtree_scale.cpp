/*
 * Walks a view and its descendants, multiplying sizes, child positions, corner radii, outline
 * widths and font sizes by one factor.
 */
#include "engine/subtree_scale.h"

#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"

namespace engine {
namespace {

void grow(View* v, float f, bool self) {
  // The root stays where it is, since its position is measured in a parent that does not grow.
  if (!self) {
    const Vec3 p = v->localPosition();
    v->setLocalPosition({p.x * f, p.y * f, p.z});
  }
  v->setSize(v->size() * f);
  for (const auto& c : v->components()) {
    if (auto* img = dynamic_cast<Image*>(c.get())) {
      img->cornerRadius *= f;
      img->outlineWidth *= f;
    } else if (auto* text = dynamic_cast<Text*>(c.get())) {
      text->fontSize *= f;
    }
  }
  for (const auto& child : v->children()) grow(child.get(), f, false);
}

}  // namespace

void growSubtree(View* v, float factor) {
  if (v && factor > 0) grow(v, factor, true);
}

}  // namespace engine
