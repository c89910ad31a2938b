/*
 * Folds a draw list, or a single item, into a 64-bit number by feeding one field after another
 * into a running hash. Each item adds its placement first and then the fields of the one widget
 * kind it holds. The order of feeding matters, so the same items in another order feed the hash
 * differently. Widget addresses go in as well, which makes the numbers comparable only within one
 * run of the program.
 */
#include "engine/draw_fingerprint.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/engine_context.h"
#include "engine/frame_pictures.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/particles.h"
#include "engine/text.h"

namespace engine {
namespace {

// FNV-1a over the bytes of each value, so equal values always give equal numbers.
class Fingerprint {
 public:
  // Hashes the raw bytes, padding included, so a struct with gaps between its fields could give
  // different numbers for equal values. The overloads below go field by field and avoid this.
  template <typename T>
  Fingerprint& add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    return addBytes(bytes, sizeof(T));
  }
  // The length goes in first, so "ab" then "c" feeds different bytes from "a" then "bc".
  Fingerprint& add(const std::string& s) { return add(s.size()).addBytes(s.data(), s.size()); }
  Fingerprint& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  Fingerprint& add(const Vec2& v) { return add(v.x).add(v.y); }
  Fingerprint& add(const Vec3& v) { return add(v.x).add(v.y).add(v.z); }
  Fingerprint& add(const Affine& m) {
    return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty);
  }
  uint64_t value() const { return hash_; }

 private:
  Fingerprint& addBytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 0x100000001b3ull;
    return *this;
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

void addImage(Fingerprint& f, const Image& image) {
  f.add(image.color).add(image.picture).add(image.shape).add(image.cornerRadius);
  f.add(image.fillMethod).add(image.fillAmount).add(image.fillFromEnd).add(image.fillClockwise);
  f.add(image.preserveAspect).add(image.outlineWidth).add(image.outlineColor);
  f.add(image.gradient.has_value());
  if (image.gradient)
    for (const Color& c : *image.gradient) f.add(c);
  // The name stays the same when new pixels are set under it, so the version is what tells them
  // apart. Without it drawItemFingerprint, which does not add changes(), would miss a new video
  // frame.
  if (const FramePicture* frame =
          image.picture.empty() ? nullptr : engine::current().pictures.find(image.picture))
    f.add(frame->version);
}

void addText(Fingerprint& f, const Text& text) {
  f.add(text.text()).add(text.fontSize).add(text.color).add(text.bold).add(text.align);
  f.add(text.valign).add(text.richText).add(text.wrap).add(text.lineSpacing).add(text.font);
}

void addLine(Fingerprint& f, const LineRenderer& line) {
  f.add(line.useWorldSpace).add(line.startColor).add(line.endColor).add(line.startWidth);
  f.add(line.endWidth).add(line.roundJoins).add(line.points.size());
  for (const Vec3& p : line.points) f.add(p);
}

void addParticles(Fingerprint& f, const ParticleBurst& burst) {
  f.add(burst.shape).add(burst.fade).add(burst.particles().size());
  for (const Particle& p : burst.particles())
    f.add(p.position).add(p.age).add(p.lifetime).add(p.size).add(p.rotation).add(p.color);
}

void addItem(Fingerprint& f, const DrawItem& item) {
  // Centre, scale and rotation are left out because buildDrawList derives them from the transform.
  f.add(item.kind).add(item.widget).add(item.transform).add(item.size).add(item.opacity);
  // Presence is hashed before the contents, so gaining or losing a clip also counts.
  f.add(item.clip.has_value());
  if (item.clip) f.add(item.clip->min).add(item.clip->max);
  if (const Image* image = item.image()) addImage(f, *image);
  if (const Text* text = item.text()) addText(f, *text);
  if (const LineRenderer* line = item.line()) addLine(f, *line);
  if (const ParticleBurst* burst = item.particles()) addParticles(f, *burst);
}

}  // namespace

uint64_t drawFingerprint(const std::vector<DrawItem>& items) {
  Fingerprint f;
  // Pictures that change at run time (video frames) count with every new set of pixels.
  f.add(engine::current().pictures.changes()).add(items.size());
  for (const DrawItem& item : items) addItem(f, item);
  return f.value();
}

uint64_t drawItemFingerprint(const DrawItem& item) {
  Fingerprint f;
  addItem(f, item);
  return f.value();
}

}  // namespace engine
