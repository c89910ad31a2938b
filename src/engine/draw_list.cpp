// The drawing-order walk shared by rendering and hit testing: layers by sorting order, tree
// order inside a layer, clip rectangles from scroll viewports.
#include "engine/draw_list.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/particles.h"
#include "engine/scroll_view.h"
#include "engine/text.h"
#include "engine/view.h"

namespace engine {

CanvasRect CanvasRect::intersect(const CanvasRect& o) const {
  return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
          {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
}

const Image* DrawItem::image() const {
  return kind == Kind::Image ? static_cast<const Image*>(widget) : nullptr;
}
const Text* DrawItem::text() const {
  return kind == Kind::Text ? static_cast<const Text*>(widget) : nullptr;
}
const LineRenderer* DrawItem::line() const {
  return kind == Kind::Line ? static_cast<const LineRenderer*>(widget) : nullptr;
}
const ParticleBurst* DrawItem::particles() const {
  return kind == Kind::Particles ? static_cast<const ParticleBurst*>(widget) : nullptr;
}

namespace {

struct Context {
  Affine parent;
  float opacity = 1;
  std::optional<CanvasRect> clip;
  bool interactable = true;
};

CanvasRect boundsOf(const Affine& m, Vec2 size) {
  Vec2 h = size * 0.5f;
  Vec2 corners[4] = {m.apply({-h.x, -h.y}), m.apply({h.x, -h.y}), m.apply({h.x, h.y}),
                     m.apply({-h.x, h.y})};
  CanvasRect r{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
    r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
  }
  return r;
}

Affine localToParentOf(const View& v) {
  Vec2 anchorOffset;
  if (v.parent())
    anchorOffset = {v.parent()->size().x * v.anchor().x, v.parent()->size().y * v.anchor().y};
  Vec3 p = v.localPosition();
  return Affine::trs({p.x + anchorOffset.x, p.y + anchorOffset.y}, v.rotation(), v.scale());
}

// Walks the tree once, noting each visible view with its layer, then hands the views to
// visit(view, transform, context) ordered by layer (sorting order, then discovery order,
// which is tree order) and by tree order inside a layer.
class Walker {
 public:
  template <typename Visit>
  void run(const View& root, Visit&& visit) {
    layers_.push_back({root.sortingOrder().value_or(0)});
    walk(root, Context{}, 0, true);
    std::stable_sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
      const int oa = layers_[a.layer].order, ob = layers_[b.layer].order;
      return oa != ob ? oa < ob : a.layer < b.layer;
    });
    for (const Entry& e : entries_) visit(*e.view, e.transform, e.ctx);
  }

 private:
  struct Layer {
    int order;
  };
  struct Entry {
    size_t layer;
    const View* view;
    Affine transform;
    Context ctx;
  };

  void walk(const View& v, const Context& ctx, size_t layer, bool layerRoot) {
    if (!v.activeSelf() || v.isPendingDestroy()) return;
    if (!layerRoot && v.sortingOrder()) {
      layers_.push_back({*v.sortingOrder()});
      walk(v, ctx, layers_.size() - 1, true);
      return;
    }
    Affine m = ctx.parent * localToParentOf(v);
    Context here = ctx;
    here.opacity *= v.opacity();
    here.interactable = ctx.interactable && v.interactable();
    entries_.push_back({layer, &v, m, here});
    Context kids = here;
    kids.parent = m;
    if (const auto* sv = v.getComponent<ScrollView>(); sv && sv->enabled()) {
      CanvasRect r = boundsOf(m, v.size());
      kids.clip = kids.clip ? kids.clip->intersect(r) : r;
    }
    for (const auto& c : v.children()) walk(*c, kids, layer, false);
  }

  std::vector<Layer> layers_;
  std::vector<Entry> entries_;
};

}  // namespace

void buildDrawList(const View& root, std::vector<DrawItem>& out) {
  out.clear();
  auto visit = [&out](const View& v, const Affine& m, const Context& ctx) {
    for (const auto& c : v.components()) {
      if (!c->enabled()) continue;
      DrawItem::Kind kind;
      if (dynamic_cast<const Image*>(c.get()))
        kind = DrawItem::Kind::Image;
      else if (dynamic_cast<const Text*>(c.get()))
        kind = DrawItem::Kind::Text;
      else if (dynamic_cast<const LineRenderer*>(c.get()))
        kind = DrawItem::Kind::Line;
      else if (dynamic_cast<const ParticleBurst*>(c.get()))
        kind = DrawItem::Kind::Particles;
      else
        continue;
      // A picture or text wholly outside its scroll viewport is skipped, so a long list
      // bakes and draws only what its window shows (with a margin for outlines and text
      // that runs past its box).
      if (ctx.clip && (kind == DrawItem::Kind::Image || kind == DrawItem::Kind::Text)) {
        const CanvasRect r = boundsOf(m, v.size() * 2.0f);
        const CanvasRect& port = *ctx.clip;
        if (r.max.x < port.min.x || r.min.x > port.max.x || r.max.y < port.min.y ||
            r.min.y > port.max.y)
          continue;
      }
      out.push_back({kind, &v, c.get(), m, m.apply({0, 0}), v.size(), m.scaleMagnitude(),
                     m.rotationDegrees(), ctx.opacity, ctx.clip});
    }
  };
  Walker().run(root, visit);
}

void buildHitList(View& root, std::vector<HitItem>& out) {
  out.clear();
  auto visit = [&out](const View& v, const Affine&, const Context& ctx) {
    out.push_back({const_cast<View*>(&v), ctx.clip, ctx.interactable});
  };
  Walker().run(root, visit);
}

}  // namespace engine
