// Redrawing only what changed, for a renderer whose output stays as it was drawn (the software
// one): the items whose look, place or rest changed since the last frame mark their old and new
// bounds, and only the rectangle around those marks is cleared and drawn again, everything in
// it in order. A change of order, bars, output size or style, a lost output or a mark over most
// of the output draws the whole frame.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/draw_fingerprint.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/particles.h"
#include "engine/sdl/renderer.h"
#include "engine/text.h"

namespace engine {
namespace {

// Above this share of the output a partial redraw saves little over a whole one.
constexpr float kMaxDamageShare = 0.5f;
// Antialiased edges and rounding reach a pixel or two past a quad.
constexpr float kEdgePixels = 3;

}  // namespace

SdlRenderer::PixelRect SdlRenderer::PixelRect::unite(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

bool SdlRenderer::PixelRect::overlaps(const PixelRect& o) const {
  return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
}

SdlRenderer::PixelRect SdlRenderer::outputBoundsOf(const DrawItem& item) const {
  const PixelRect whole{0, 0, viewport_.outputWidth, viewport_.outputHeight};
  auto clampTo = [](float v, int hi) {
    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
  };
  // Lines and particles reach wherever their points go, by half their width.
  if (item.kind == DrawItem::Kind::Line || item.kind == DrawItem::Kind::Particles) {
    std::vector<std::pair<Vec2, float>> spots;  // output position, radius
    if (const LineRenderer* line = item.line()) {
      const float radius = std::max(line->startWidth, line->endWidth) * viewport_.scale;
      for (const Vec2& p : line->canvasPoints()) spots.push_back({sceneToOutput_.apply(p), radius});
    } else if (const ParticleBurst* burst = item.particles()) {
      const Affine m = sceneToOutput_ * item.transform;
      const float unitsToPixels = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
      for (const Particle& p : burst->particles())
        spots.push_back({m.apply(p.position), p.size * unitsToPixels});
    }
    if (spots.empty()) return {};
    float minX = spots[0].first.x, maxX = minX, minY = spots[0].first.y, maxY = minY;
    for (const auto& [at, radius] : spots) {
      minX = std::min(minX, at.x - radius), maxX = std::max(maxX, at.x + radius);
      minY = std::min(minY, at.y - radius), maxY = std::max(maxY, at.y + radius);
    }
    return {clampTo(std::floor(minX - kEdgePixels), whole.x1),
            clampTo(std::floor(minY - kEdgePixels), whole.y1),
            clampTo(std::ceil(maxX + kEdgePixels), whole.x1),
            clampTo(std::ceil(maxY + kEdgePixels), whole.y1)};
  }
  const Vec2 half = item.size * 0.5f;
  const Quad q = quadOf(item, half * -1.0f, half);
  const float unitsToPixels = q.height() / std::max(item.size.y, 1e-3f);
  float marginX = kEdgePixels, marginY = kEdgePixels;
  if (const Image* image = item.image()) {
    const RenderStyle& style = engine::current().renderStyle;
    const float outline = image->outlineWidth * style.outlineScale + style.outlineMaxExtra;
    marginX += outline * unitsToPixels;
    marginY = marginX;
  } else if (const Text* text = item.text()) {
    // A text may run past its box (it is not cut to it) and sits on a plate in high contrast:
    // the whole width, and its lines' height above and below.
    const float lines =
        1.0f + static_cast<float>(std::count(text->text().begin(), text->text().end(), '\n'));
    marginY += 2.0f * text->fontSize * text->lineSpacing * lines * unitsToPixels;
    marginX = static_cast<float>(viewport_.outputWidth);
  }
  const float minX = std::min({q.tl.x, q.tr.x, q.br.x, q.bl.x}) - marginX;
  const float maxX = std::max({q.tl.x, q.tr.x, q.br.x, q.bl.x}) + marginX;
  const float minY = std::min({q.tl.y, q.tr.y, q.br.y, q.bl.y}) - marginY;
  const float maxY = std::max({q.tl.y, q.tr.y, q.br.y, q.bl.y}) + marginY;
  return {clampTo(std::floor(minX), whole.x1), clampTo(std::floor(minY), whole.y1),
          clampTo(std::ceil(maxX), whole.x1), clampTo(std::ceil(maxY), whole.y1)};
}

std::optional<SdlRenderer::PixelRect> SdlRenderer::damagedArea(Color canvas) {
  const PixelRect whole{0, 0, viewport_.outputWidth, viewport_.outputHeight};
  std::unordered_map<const Component*, DrawnItem> now;
  now.reserve(items_.size());
  itemBounds_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    itemBounds_[i] = outputBoundsOf(items_[i]);
    now[items_[i].widget] = {drawItemFingerprint(items_[i]), itemBounds_[i]};
  }
  const RenderStyle& style = engine::current().renderStyle;
  const bool sameOutput = !outputLost_ && keepsOutput_ && drawnWhole_ == whole &&
                          drawnCanvas_ == canvas && drawnStyle_ == style;
  // The order of the items both frames show must be the same, or overlaps change.
  bool sameOrder = sameOutput;
  for (size_t i = 0, j = 0; sameOrder && i < items_.size(); ++i) {
    if (!drawn_.count(items_[i].widget)) continue;
    while (j < drawnOrder_.size() && !now.count(drawnOrder_[j])) ++j;
    sameOrder = j < drawnOrder_.size() && drawnOrder_[j++] == items_[i].widget;
  }
  PixelRect damage;
  if (sameOrder) {
    for (size_t i = 0; i < items_.size(); ++i) {
      const auto was = drawn_.find(items_[i].widget);
      const bool same = was != drawn_.end() && was->second.look == now[items_[i].widget].look &&
                        was->second.bounds == itemBounds_[i] && !unsettled_.count(items_[i].widget);
      if (same) continue;
      damage = damage.unite(itemBounds_[i]);
      if (was != drawn_.end()) damage = damage.unite(was->second.bounds);
    }
    for (const auto& [widget, item] : drawn_)
      if (!now.count(widget)) damage = damage.unite(item.bounds);
  }
  drawn_ = std::move(now);
  drawnOrder_.clear();
  for (const DrawItem& item : items_) drawnOrder_.push_back(item.widget);
  drawnWhole_ = whole;
  drawnCanvas_ = canvas;
  drawnStyle_ = style;
  outputLost_ = false;
  const float share = static_cast<float>(damage.area()) / std::max(1.0f, float(whole.area()));
  if (!sameOrder || share > kMaxDamageShare) return std::nullopt;
  return damage;
}

}  // namespace engine
