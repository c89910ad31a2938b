/*
 * Each icon is a function that paints layers back to front through a Pen, which scales design
 * units to canvas pixels. One table maps names to these functions, and both the list of names and
 * the lookup in drawIcon read it, so a new entry there is enough to add an icon. Layers painted
 * later cover earlier ones, so shadows come before their shapes and details come last. The drawing
 * functions keep no state of their own between calls.
 */
#include "icons.h"

#include <cmath>
#include <functional>
#include <map>

namespace art {
namespace {

const Col kGoldDark = Col::hex(0xE09A12), kGoldLight = Col::hex(0xFFE794);
const Col kRed = Col::hex(0xE8505B), kRedDark = Col::hex(0xB83240);

// Icons are designed on a 128-unit square; s() scales to the canvas.
struct Pen {
  Canvas& c;
  // Pixels per design unit: 1 on a 128-pixel canvas, 0.5 on a 64-pixel one.
  float k;
  float s(float v) const { return v * k; }
  // Nothing is scaled here: positions, sizes and radii in the shape must have gone through s()
  // already.
  void fill(const Sdf& shape, Col col) { c.fill(shape, col); }
  // Call this before filling the shape, or the shadow darkens the shape itself.
  void softShadow(const Sdf& shape) { c.shadow(shape, 0, s(4), s(4), 0.22f); }
};

// Takes pixels, unlike coin, which takes design units. Ten vertices 36 degrees apart alternate
// between the two radii, and the start at -90 degrees points up because y grows downwards.
Sdf star(float cx, float cy, float outer, float inner, float radius) {
  std::vector<float> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    const float r = i % 2 ? inner : outer;
    pts.push_back(cx + r * std::cos(a));
    pts.push_back(cy + r * std::sin(a));
  }
  return polygon(pts, radius);
}

// All details are fractions of r, so the large coin and the small badge look alike.
void coin(Pen& p, float cx, float cy, float r) {
  const Sdf disc = circle(p.s(cx), p.s(cy), p.s(r));
  p.softShadow(disc);
  p.fill(disc, kGoldDark);
  // The face is smaller and raised, which leaves a thicker rim below. For r = 54 it has radius
  // 48.6 and sits 3.24 higher, so the rim is about 2.2 units at the top and 8.6 at the bottom.
  p.fill(circle(p.s(cx), p.s(cy - r * 0.06f), p.s(r * 0.9f)), kGold);
  p.fill(ring(p.s(cx), p.s(cy - r * 0.06f), p.s(r * 0.66f), p.s(r * 0.07f)),
         kGoldDark.withAlpha(0.7f));
  p.fill(star(p.s(cx), p.s(cy - r * 0.06f), p.s(r * 0.42f), p.s(r * 0.19f), p.s(r * 0.03f)),
         kGoldLight);
  p.fill(capsule(p.s(cx - r * 0.55f), p.s(cy - r * 0.35f), p.s(cx - r * 0.3f), p.s(cy - r * 0.62f),
                 p.s(r * 0.08f)),
         kWhite.withAlpha(0.7f));
}

void hint(Pen& p) {
  // Bulb and neck are united so that they cast one shadow; two separate ones would add up where
  // they overlap.
  const Sdf glass = unite(circle(p.s(64), p.s(54), p.s(34)),
                          roundBox(p.s(64), p.s(84), p.s(17), p.s(12), p.s(4)));
  p.softShadow(glass);
  p.fill(glass, Col::hex(0xFFD84A));
  p.fill(circle(p.s(56), p.s(46), p.s(18)), Col::hex(0xFFF2A8));
  p.fill(capsule(p.s(48), p.s(42), p.s(56), p.s(32), p.s(4)), kWhite.withAlpha(0.85f));
  for (float y : {98.0f, 108.0f})
    p.fill(roundBox(p.s(64), p.s(y), p.s(19), p.s(4.5f), p.s(4)), Col::hex(0x8A93A6));
  p.fill(roundBox(p.s(64), p.s(117), p.s(9), p.s(4), p.s(4)), Col::hex(0x6B7385));
}

void bullseye(Pen& p) {
  const Sdf board = circle(p.s(64), p.s(64), p.s(50));
  p.softShadow(board);
  const float radii[] = {50, 40, 30, 20, 10};
  // Largest first, so each smaller disc leaves a ring of the one before: red at 50, 30 and 10,
  // white at 40 and 20.
  for (int i = 0; i < 5; ++i)
    p.fill(circle(p.s(64), p.s(64), p.s(radii[i])), i % 2 ? kWhite : kRed);
  p.fill(capsule(p.s(66), p.s(62), p.s(108), p.s(20), p.s(4)), Col::hex(0x5B4636));
  p.fill(polygon({p.s(100), p.s(16), p.s(118), p.s(12), p.s(114), p.s(30)}, p.s(1)),
         Col::hex(0x56A0E8));
}

void rocket(Pen& p) {
  // Drawn upright around the centre, then leaning 45 degrees to the right.
  const float a = kPi / 4, cs = std::cos(a), sn = std::sin(a);
  // Turns a design point about (64, 64) and writes pixels. With y downwards a positive angle turns
  // clockwise, so the nose at (64, 8) moves to about (103.6, 24.4), the upper right.
  auto at = [&](float x, float y, float& ox, float& oy) {
    const float dx = x - 64, dy = y - 64;
    ox = p.s(64 + dx * cs - dy * sn);
    oy = p.s(64 + dx * sn + dy * cs);
  };
  auto poly = [&](std::vector<float> pts) {
    // The points are overwritten in place. This works because at() takes x and y by value and so
    // keeps the old pair while it writes the new one.
    for (size_t i = 0; i < pts.size(); i += 2) at(pts[i], pts[i + 1], pts[i], pts[i + 1]);
    return polygon(pts, p.s(2));
  };
  float fx, fy;
  at(64, 104, fx, fy);
  // Painted first so that the body and flame lie over the glow.
  p.c.glow(fx, fy, p.s(26), Col::hex(0xFFB23B, 0.9f));
  const Sdf body = poly({64, 8, 82, 34, 82, 92, 46, 92, 46, 34});
  const Sdf fins =
      unite(poly({46, 64, 28, 92, 28, 104, 46, 92}), poly({82, 64, 100, 92, 100, 104, 82, 92}));
  p.softShadow(unite(body, fins));
  p.fill(fins, kRed);
  p.fill(body, Col::hex(0xF4F6FA));
  // Intersecting with the body makes the red nose follow the body's outline exactly.
  p.fill(intersect(body, poly({40, 0, 88, 0, 88, 30, 40, 30})), kRed);
  float wx, wy;
  at(64, 52, wx, wy);
  // wx and wy are already pixels, so only the radius is scaled.
  p.fill(circle(wx, wy, p.s(10)), Col::hex(0x2F6FB3));
  p.fill(circle(wx, wy, p.s(6.5f)), Col::hex(0x8CCBF5));
  p.fill(poly({54, 92, 74, 92, 64, 116}), Col::hex(0xFF8A2A));
}

void shuffle(Pen& p) {
  const Col w = kWhite;
  p.fill(capsule(p.s(22), p.s(40), p.s(96), p.s(88), p.s(7)), w);
  p.fill(capsule(p.s(22), p.s(88), p.s(96), p.s(40), p.s(7)), w);
  // The arrowheads sit over the right-hand ends of the two strokes, hiding their round caps.
  p.fill(polygon({p.s(92), p.s(22), p.s(114), p.s(38), p.s(90), p.s(54)}, p.s(2)), w);
  p.fill(polygon({p.s(92), p.s(74), p.s(114), p.s(90), p.s(90), p.s(106)}, p.s(2)), w);
}

void gear(Pen& p) {
  Sdf shape = circle(p.s(64), p.s(64), p.s(36));
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 45.0f;
    const float r = a * kPi / 180.0f;
    // The tooth position uses radians and the box angle degrees. Subtracting the sine makes both
    // turn counter-clockwise: at 45 degrees the tooth sits at about (95, 33) and points outwards.
    // Teeth start 33 units from the centre, inside the disc of 36, so no gap shows.
    shape = unite(shape, roundBox(p.s(64 + 44 * std::cos(r)), p.s(64 - 44 * std::sin(r)), p.s(11),
                                  p.s(10), p.s(3), a));
  }
  // The hole has to be cut from the shape, since painting over the disc could not make its pixels
  // transparent again.
  p.fill(subtract(shape, circle(p.s(64), p.s(64), p.s(16))), kWhite);
}

void gift(Pen& p) {
  // This union serves only the shadow; the two parts are then filled separately in their own reds.
  const Sdf box = unite(roundBox(p.s(64), p.s(84), p.s(40), p.s(32), p.s(6)),
                        roundBox(p.s(64), p.s(50), p.s(48), p.s(12), p.s(6)));
  p.softShadow(box);
  p.fill(roundBox(p.s(64), p.s(84), p.s(40), p.s(32), p.s(6)), kRedDark);
  // The lid goes after the box because they overlap between y = 52 and y = 62.
  p.fill(roundBox(p.s(64), p.s(50), p.s(48), p.s(12), p.s(6)), kRed);
  const Col ribbon = kGold;
  p.fill(roundBox(p.s(64), p.s(82), p.s(9), p.s(34), p.s(2)), ribbon);
  p.fill(roundBox(p.s(64), p.s(50), p.s(9), p.s(12), p.s(2)), ribbon);
  // A corner radius equal to the half height gives round ends. The opposite tilts bring the inner
  // ends of both loops down to the knot, which is painted last to cover the join.
  p.fill(roundBox(p.s(46), p.s(28), p.s(18), p.s(9), p.s(9), -30), ribbon);
  p.fill(roundBox(p.s(82), p.s(28), p.s(18), p.s(9), p.s(9), 30), ribbon);
  p.fill(circle(p.s(64), p.s(36), p.s(9)), kGoldDark);
}

void medal(Pen& p) {
  p.fill(polygon({p.s(36), p.s(6), p.s(56), p.s(6), p.s(76), p.s(56), p.s(56), p.s(56)}, p.s(2)),
         Col::hex(0x3F7FD1));
  p.fill(polygon({p.s(92), p.s(6), p.s(72), p.s(6), p.s(52), p.s(56), p.s(72), p.s(56)}, p.s(2)),
         Col::hex(0x56A0E8));
  // The disc starts at y = 46 and the bands end at 56, so it hides their cut ends.
  const Sdf disc = circle(p.s(64), p.s(82), p.s(36));
  p.softShadow(disc);
  p.fill(disc, kGoldDark);
  p.fill(circle(p.s(64), p.s(80), p.s(30)), kGold);
  p.fill(star(p.s(64), p.s(81), p.s(20), p.s(9), p.s(1.5f)), kGoldLight);
}

void lock(Pen& p) {
  const Col metal = Col::hex(0xF3F5F9), shade = Col::hex(0xB7BFCD);
  // Only the part of the ring above y = 60 is kept (34 + 26), which leaves an arch.
  p.fill(intersect(ring(p.s(64), p.s(52), p.s(26), p.s(8)),
                   roundBox(p.s(64), p.s(34), p.s(40), p.s(26), 0)),
         shade);
  // The legs carry the arch down into the body: the ring's left side spans x = 30 to 46, the same
  // as 38 - 8 to 38 + 8. They end at 66, below the body's top at 56, so the body must be painted
  // after them.
  p.fill(roundBox(p.s(38), p.s(58), p.s(8), p.s(8), p.s(0)), shade);
  p.fill(roundBox(p.s(90), p.s(58), p.s(8), p.s(8), p.s(0)), shade);
  const Sdf body = roundBox(p.s(64), p.s(86), p.s(40), p.s(30), p.s(9));
  p.softShadow(body);
  p.fill(body, metal);
  p.fill(
      unite(circle(p.s(64), p.s(80), p.s(8)), roundBox(p.s(64), p.s(94), p.s(4), p.s(10), p.s(3))),
      Col::hex(0x5A6275));
}

void music(Pen& p) {
  p.fill(circle(p.s(40), p.s(96), p.s(15)), kWhite);
  p.fill(circle(p.s(90), p.s(86), p.s(15)), kWhite);
  // Stem and note head overlap: the head ends at x = 55 and the stem at 56. Both are opaque white,
  // so no seam shows.
  p.fill(roundBox(p.s(51), p.s(62), p.s(5), p.s(36), p.s(2)), kWhite);
  p.fill(roundBox(p.s(101), p.s(52), p.s(5), p.s(36), p.s(2)), kWhite);
  p.fill(
      polygon({p.s(46), p.s(24), p.s(106), p.s(12), p.s(106), p.s(30), p.s(46), p.s(42)}, p.s(1)),
      kWhite);
}

void sound(Pen& p) {
  p.fill(polygon({p.s(18), p.s(48), p.s(40), p.s(48), p.s(66), p.s(24), p.s(66), p.s(104), p.s(40),
                  p.s(80), p.s(18), p.s(80)},
                 p.s(3)),
         kWhite);
  // Keeps only what lies right of x = 76, which turns the two rings into arcs beside the
  // loudspeaker.
  const Sdf right = roundBox(p.s(110), p.s(64), p.s(34), p.s(60), 0);
  p.fill(intersect(ring(p.s(62), p.s(64), p.s(24), p.s(5)), right), kWhite);
  p.fill(intersect(ring(p.s(62), p.s(64), p.s(44), p.s(5)), right), kWhite);
}

void levels(Pen& p) {
  for (float y : {38.0f, 90.0f})
    for (float x : {38.0f, 90.0f})
      p.fill(roundBox(p.s(x), p.s(y), p.s(20), p.s(20), p.s(7)), kWhite);
}

void calendar(Pen& p) {
  const Sdf page = roundBox(p.s(64), p.s(70), p.s(48), p.s(44), p.s(10));
  p.fill(page, kWhite);
  // Clipping the red band to the page gives it the page's rounded top corners.
  p.fill(intersect(page, roundBox(p.s(64), p.s(36), p.s(60), p.s(12), 0)), kRed);
  for (float x : {40.0f, 88.0f})
    p.fill(roundBox(p.s(x), p.s(22), p.s(5), p.s(12), p.s(4)), Col::hex(0x5A6275));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c)
      p.fill(roundBox(p.s(36 + 28 * static_cast<float>(c)), p.s(68 + 24 * static_cast<float>(r)),
                      p.s(8), p.s(7), p.s(2)),
             Col::hex(0xB7BFCD));
}

void book(Pen& p) {
  p.fill(
      polygon({p.s(12), p.s(30), p.s(62), p.s(38), p.s(62), p.s(108), p.s(12), p.s(100)}, p.s(3)),
      kWhite);
  // The right page mirrors the left about x = 64, so a change to one needs the same change in the
  // other: 12 pairs with 116 and 62 with 66.
  p.fill(
      polygon({p.s(116), p.s(30), p.s(66), p.s(38), p.s(66), p.s(108), p.s(116), p.s(100)}, p.s(3)),
      kWhite);
}

void withCoin(Pen& p, const std::function<void(Pen&)>& base) {
  base(p);
  // The badge comes last so that it covers the icon's lower right corner; its edge at 100 + 24 =
  // 124 stays within the square.
  coin(p, 100, 100, 24);
}

const std::map<std::string, std::function<void(Pen&)>>& table() {
  // Built on first use. The language runs this initialiser once even if several worker threads
  // arrive together, and afterwards the map is only read.
  static const std::map<std::string, std::function<void(Pen&)>> icons = {
      {"coin", [](Pen& p) { coin(p, 64, 64, 54); }},
      {"hint", hint},
      {"hint_coin", [](Pen& p) { withCoin(p, hint); }},
      {"bullseye", bullseye},
      {"bullseye_coin", [](Pen& p) { withCoin(p, bullseye); }},
      {"rocket", rocket},
      {"rocket_coin", [](Pen& p) { withCoin(p, rocket); }},
      {"shuffle", shuffle},
      {"back",
       [](Pen& p) {
         // Both strokes share the end point (42, 64), where their round caps merge into a smooth
         // corner.
         p.fill(capsule(p.s(80), p.s(24), p.s(42), p.s(64), p.s(10)), kWhite);
         p.fill(capsule(p.s(42), p.s(64), p.s(80), p.s(104), p.s(10)), kWhite);
       }},
      {"settings", gear},
      {"levels", levels},
      {"gift", gift},
      {"star",
       [](Pen& p) {
         // The centre lies below 64 because a five-pointed star reaches 58 units up but only about
         // 47 down.
         const Sdf shape = star(p.s(64), p.s(68), p.s(58), p.s(26), p.s(5));
         p.softShadow(shape);
         p.fill(shape, kGoldDark);
         p.fill(star(p.s(64), p.s(66), p.s(50), p.s(22), p.s(4)), kGold);
       }},
      {"medal", medal},
      {"lock", lock},
      {"music", music},
      {"sound", sound},
      {"play",
       [](Pen& p) {
         // The rounding of 8 widens the triangle on every side, so its flat left edge lands at x =
         // 32 rather than 40.
         p.fill(polygon({p.s(40), p.s(22), p.s(106), p.s(64), p.s(40), p.s(106)}, p.s(8)), kWhite);
       }},
      {"close",
       [](Pen& p) {
         p.fill(capsule(p.s(32), p.s(32), p.s(96), p.s(96), p.s(10)), kWhite);
         p.fill(capsule(p.s(96), p.s(32), p.s(32), p.s(96), p.s(10)), kWhite);
       }},
      {"check",
       [](Pen& p) {
         p.fill(capsule(p.s(24), p.s(66), p.s(52), p.s(94), p.s(11)), kWhite);
         // Starts where the short stroke ends, at (52, 94), so the two join without a notch.
         p.fill(capsule(p.s(52), p.s(94), p.s(104), p.s(34), p.s(11)), kWhite);
       }},
      {"video",
       [](Pen& p) {
         p.fill(roundBox(p.s(52), p.s(64), p.s(40), p.s(30), p.s(10)), kWhite);
         p.fill(polygon({p.s(92), p.s(56), p.s(120), p.s(36), p.s(120), p.s(92), p.s(92), p.s(72)},
                        p.s(3)),
                kWhite);
       }},
      {"calendar", calendar},
      {"book", book},
  };
  return icons;
}

}  // namespace

const std::vector<std::string>& iconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted and in the same order on each run.
    for (const auto& [name, draw] : table()) out.push_back(name);
    return out;
  }();
  return names;
}

bool drawIcon(Canvas& c, const std::string& name) {
  auto it = table().find(name);
  // An unknown name leaves the canvas untouched.
  if (it == table().end()) return false;
  // The scale comes from the width alone, so the canvas should be square for the whole design to
  // fit.
  Pen pen{c, static_cast<float>(c.width()) / 128.0f};
  it->second(pen);
  return true;
}

}  // namespace art
