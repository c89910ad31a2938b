/*
 * Paints a scene from a picture key and a theme colour, back to front. styleFor takes motif,
 * variant and seed from the key; drawLandscape derives a palette and a View from them, then lays
 * down sky, clouds, ridges, water and details in that order, with later layers covering earlier
 * ones. Positions and sizes are in scene units until View turns them into rows and columns, so the
 * layout holds at other canvas sizes. No random state is kept: variation comes from hashes and
 * noise fed with the seed, so a picture can be drawn again exactly.
 */
#include "landscape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace art {
namespace {

// Ties the part of a key before its last '_' to a motif. Prefixes may share one, as "winter" and
// "frost" both give Snow. The match is exact, and the array's size must follow when a row is
// added.
struct MotifName {
  std::string_view prefix;
  Motif motif;
};
constexpr std::array<MotifName, 23> kMotifs = {{
    {"sunrise", Motif::Hills},   {"forest", Motif::Forest},  {"desert", Motif::Dunes},
    {"ocean", Motif::Water},     {"canyon", Motif::Mesas},   {"sky", Motif::Clouds},
    {"tropic", Motif::Beach},    {"mountain", Motif::Peaks}, {"winter", Motif::Snow},
    {"flora", Motif::Flowers},   {"autumn", Motif::Grove},   {"jungle", Motif::Forest},
    {"fields", Motif::Flowers},  {"lakes", Motif::Reflect},  {"rainbow", Motif::Rainbow},
    {"outback", Motif::Mesas},   {"frost", Motif::Snow},     {"timber", Motif::Forest},
    {"hills", Motif::Hills},     {"mist", Motif::Mist},      {"starlight", Motif::Stars},
    {"reflect", Motif::Reflect}, {"beach", Motif::Beach},
}};

// The colours of one picture, from the theme and the time of day.
struct Palette {
  Col skyTop, skyLow, sun, far, near, water;
  bool night = false;
};

// Mixes the sky and ground colours from the theme, so a picture keeps its hue at each time of day.
// Variant 4, like any number outside 1 to 3, takes the default branch, which darkens the sky and
// sets night.
Palette paletteFor(const LandscapeStyle& s) {
  const Col t = s.theme.withAlpha(1);
  const Col blue = Col::hex(0x7FB6E6), warm = Col::hex(0xFFB36B), dusk = Col::hex(0x2B2F5C);
  Palette p;
  switch (s.variant) {
    case 1:
      p.skyTop = lighten(mix(t, blue, 0.35f), 0.35f);
      p.skyLow = lighten(t, 0.82f);
      p.sun = Col::hex(0xFFF6DA);
      break;
    case 2:
      p.skyTop = lighten(mix(t, blue, 0.5f), 0.15f);
      p.skyLow = lighten(mix(t, blue, 0.3f), 0.7f);
      p.sun = Col::hex(0xFFFBEA);
      break;
    case 3:
      p.skyTop = lighten(mix(t, warm, 0.35f), 0.2f);
      p.skyLow = lighten(mix(t, warm, 0.6f), 0.55f);
      p.sun = Col::hex(0xFFE2A8);
      break;
    default:
      p.skyTop = darken(mix(t, dusk, 0.55f), 0.35f);
      p.skyLow = mix(t, dusk, 0.15f);
      p.sun = Col::hex(0xF4F1FF);
      p.night = true;
      break;
  }
  // The farthest ridge is 45% theme and 55% low sky, which reads as haze; the nearest is the theme
  // darkened, more so at night.
  p.far = mix(p.skyLow, t, 0.45f);
  p.near = darken(t, p.night ? 0.55f : 0.32f);
  p.water = mix(darken(t, 0.2f), Col::hex(0x3D8FC6), 0.35f);
  return p;
}

// Where the row at scene height v (0 at the top) sits on the canvas.
struct View {
  // rowOf and vOf undo each other. With top 0 and height 16/9 on a 1080 x 1920 canvas, v = 8/9
  // lands on row 960 and one unit is 1080 pixels, both across and down. The two scales agree when
  // height equals h / w.
  float top, height;
  int w, h;
  float rowOf(float v) const { return (v - top) / height * static_cast<float>(h); }
  float vOf(float row) const { return top + row / static_cast<float>(h) * height; }
  float px(float u) const { return u * static_cast<float>(w); }
  float unitsToPixels() const { return static_cast<float>(h) / height; }
};

void drawSky(Canvas& c, const View& view, const Palette& p, const LandscapeStyle& s,
             float horizon) {
  // Every pixel is overwritten, not blended, so the sky has to come before anything else.
  for (int y = 0; y < c.height(); ++y) {
    const float v = view.vOf(static_cast<float>(y) + 0.5f);
    const Col row = mix(p.skyTop, p.skyLow, smoothstep(0.0f, horizon, v));
    for (int x = 0; x < c.width(); ++x) c.at(x, y) = row;
  }
  // Keeps the sun or moon near the middle and just above the horizon: hash values of 0.5 put it at
  // u = 0.5, 0.22 units up.
  const float sunU = 0.25f + 0.5f * hash01(s.seed, 7),
              sunV = horizon - 0.16f - 0.12f * hash01(s.seed, 8);
  const float k = view.unitsToPixels();
  c.glow(view.px(sunU), view.rowOf(sunV), 0.55f * k, p.sun.withAlpha(p.night ? 0.25f : 0.55f));
  c.disc(view.px(sunU), view.rowOf(sunV), 0.075f * k, p.sun.withAlpha(0.95f));
  if (p.night || s.motif == Motif::Stars) {
    const int stars = s.motif == Motif::Stars ? 140 : 60;
    // The offsets 100, 400 and 700 keep a star's place and size independent: with at most 140
    // stars the three ranges never meet.
    for (int i = 0; i < stars; ++i) {
      const float u = hash01(s.seed, 100 + static_cast<uint32_t>(i));
      const float v = horizon * 0.85f * hash01(s.seed, 400 + static_cast<uint32_t>(i));
      // Sizes divided by 540 are pixels at 540 pixels per scene unit; at 1080 per unit a radius of
      // 1.5 becomes 3.
      const float r = (0.6f + 1.8f * hash01(s.seed, 700 + static_cast<uint32_t>(i))) * k / 540.0f;
      c.disc(view.px(u), view.rowOf(v), r,
             Col{1, 1, 1, 0.55f + 0.4f * hash01(static_cast<uint32_t>(i), 3)});
    }
  }
}

// Joins a flat bar and two puffs into one shape and fills it once, so the see-through colour is
// not doubled where the parts overlap.
void drawCloud(Canvas& c, const View& view, float u, float v, float size, Col col) {
  const float k = view.unitsToPixels();
  Sdf shape =
      roundBox(view.px(u), view.rowOf(v), size * 0.5f * k, size * 0.09f * k, size * 0.09f * k);
  shape = unite(shape,
                circle(view.px(u - size * 0.14f), view.rowOf(v - size * 0.07f), size * 0.15f * k));
  shape =
      unite(shape, circle(view.px(u + size * 0.1f), view.rowOf(v - size * 0.1f), size * 0.2f * k));
  const float cx = view.px(u), cy = view.rowOf(v), r = size * 0.6f * k;
  c.fill(shape, col, cx - r, cy - r, cx + r, cy + r);
}

void drawRainbow(Canvas& c, const View& view, float horizon) {
  static const std::array<uint32_t, 6> bands = {0xE8505B, 0xF2994A, 0xF2D14A,
                                                0x6FCF97, 0x56A0E8, 0x9B6BD8};
  // The centre lies 0.05 below the horizon and the fill stops at cy, so only the upper half of the
  // rings is painted, and the ridges drawn later cover their feet.
  const float k = view.unitsToPixels(), cx = view.px(0.5f), cy = view.rowOf(horizon + 0.05f);
  for (size_t i = 0; i < bands.size(); ++i) {
    // Radii go from 0.62 down to 0.445 in steps of 0.035, twice the 0.0175 given to ring; the
    // extra half pixel avoids seams between bands.
    const float r = (0.62f - 0.035f * static_cast<float>(i)) * k;
    c.fill(ring(cx, cy, r, 0.0175f * k + 0.5f), Col::hex(bands[i], 0.5f), cx - r - 4, cy - r - 4,
           cx + r + 4, cy);
  }
}

// The top edge of ridge `layer` (0 the farthest) at u, in scene units.
float ridgeAt(const LandscapeStyle& s, int layer, float u, float base) {
  // Gives each layer its own noise, so the ridges do not repeat one outline.
  const uint32_t seed = s.seed * 31u + static_cast<uint32_t>(layer);
  const float depth = static_cast<float>(layer);
  // Nearer ridges are busier and lower: layer 0 has frequency 2.2 and height 0.11, layer 3 has 4.9
  // and 0.065.
  const float freq = 2.2f + depth * 0.9f;
  float n = 0.65f * noise1(u * freq, seed) + 0.35f * noise1(u * freq * 2.7f, seed + 9);
  float amp = 0.11f - depth * 0.015f;
  switch (s.motif) {
    case Motif::Peaks:
    case Motif::Snow:
    case Motif::Reflect:
      // Only the two far layers become mountains; nearer ones keep the rolling outline. The fold 1
      // - |2n - 1| peaks where the noise crosses 0.5, which makes a sharp crest.
      if (layer < 2) {
        // Broad ridges with pointed tops: a folded noise over a slower swell.
        n = 0.55f * (1 - std::fabs(2 * noise1(u * (1.8f + depth), seed) - 1)) +
            0.35f * noise1(u * 1.3f, seed + 7) + 0.1f * noise1(u * 9, seed + 3);
        amp = 0.34f - depth * 0.1f;
      }
      break;
    case Motif::Mesas:
      if (layer < 2) {
        // The narrow smoothstep pushes the noise to either low or high ground, with a steep side
        // between; the small second term roughens the flat tops.
        n = smoothstep(0.42f, 0.5f, noise1(u * 3.2f, seed)) * 0.85f +
            0.15f * noise1(u * 9, seed + 5);
        amp = 0.2f;
      }
      break;
    case Motif::Dunes: {
      // w runs from 0 to 1 over each dune: a slow rise up to 0.7, then a steeper fall. Both curves
      // are 1 at 0.7 and 0 at the ends, so the outline has no jumps.
      const float w = std::fmod(u * (2.4f + depth) + hash01(seed, 1), 1.0f);
      n = w < 0.7f ? std::sin(w / 0.7f * kPi * 0.5f) : std::cos((w - 0.7f) / 0.3f * kPi * 0.5f);
      amp = 0.07f;
      break;
    }
    default:
      break;
  }
  // v grows downwards, so height is subtracted and a smaller result is a higher edge.
  float top = base - amp * n;
  if ((s.motif == Motif::Forest || s.motif == Motif::Grove) && layer >= 1) {
    // A row of trees along the ridge: pointed firs, or round crowns for the grove.
    const float spacing = 0.055f - 0.008f * depth;
    const float cell = std::floor(u / spacing);
    // A tree reaches 0.75 of the spacing to each side and so leans into the next cell; the cells
    // on both sides must be tried too.
    for (float j = cell - 1; j <= cell + 1; j += 1) {
      // j is -1 at the left edge; the offset keeps the number positive before it becomes unsigned.
      const auto ji = static_cast<uint32_t>(static_cast<int32_t>(j) + 1000);
      const float cu = (j + 0.5f) * spacing + (hash01(ji, seed) - 0.5f) * spacing * 0.5f;
      const float th = (0.05f + 0.04f * hash01(ji, seed + 1)) * (0.7f + 0.25f * depth);
      const float hw = spacing * 0.75f, d = std::fabs(u - cu) / hw;
      if (d >= 1) continue;
      const float lift = s.motif == Motif::Grove ? th * std::sqrt(1 - d * d) : th * (1 - d);
      // The ground is sampled at the tree's centre, so the whole tree stands on one level. min
      // keeps the highest outline, so trees can only raise the ridge.
      top = std::min(top, base - amp * noise1(cu * freq, seed) - lift);
    }
  }
  return top;
}

void drawRidge(Canvas& c, const View& view, const LandscapeStyle& s, int layer, float base, Col top,
               Col bottom, float yLimit) {
  const float pxPerUnit = view.unitsToPixels();
  for (int x = 0; x < c.width(); ++x) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.width());
    const float edge = view.rowOf(ridgeAt(s, layer, u, base));
    const int y0 = std::max(0, static_cast<int>(std::floor(edge)));
    const int y1 = std::min(c.height(), static_cast<int>(yLimit));
    for (int y = y0; y < y1; ++y) {
      // Share of the pixel below the edge, which smooths the outline: with the edge at 10.25, row
      // 10 gets 0.75 and row 11 gets 1.
      const float k = clamp01(static_cast<float>(y) + 0.5f - edge + 0.5f);
      const float depth = clamp01((static_cast<float>(y) - edge) / (0.45f * pxPerUnit));
      c.blend(x, y, mix(top, bottom, depth), k);
    }
  }
}

void drawWater(Canvas& c, const View& view, const Palette& p, const LandscapeStyle& s,
               float horizon) {
  const int yh = std::max(0, static_cast<int>(view.rowOf(horizon)));
  const bool mirror = s.motif == Motif::Reflect;
  for (int y = yh; y < c.height(); ++y) {
    const float depth = clamp01((view.vOf(static_cast<float>(y)) - horizon) / 0.6f);
    const Col base = mix(mix(p.skyLow, p.water, 0.55f), darken(p.water, 0.3f), depth);
    // The row as far above the waterline as y is below it. Those rows are already final and are
    // not written here, so sky and ridges must be drawn before the water.
    const int my = 2 * yh - y;
    for (int x = 0; x < c.width(); ++x) {
      Col col = base;
      // Where the mirrored row would lie above the canvas, plain water is used. The reflection
      // fades with depth, from 35% water at the horizon to 75%.
      if (mirror && my >= 0) col = mix(c.at(x, my), base, 0.35f + 0.4f * depth);
      const float u = static_cast<float>(x) / static_cast<float>(c.width());
      const float glint =
          noise1(u * 40 + static_cast<float>(y % 7), static_cast<uint32_t>(y / 3) + s.seed);
      // Only the top of the noise sparkles, and less with depth: a glint of 0.9 lightens by 0.176
      // at the horizon and by nothing at full depth.
      if (glint > 0.82f) col = lighten(col, (glint - 0.82f) * 2.2f * (1 - depth));
      c.at(x, y) = col;
    }
  }
}

void drawDetails(Canvas& c, const View& view, const LandscapeStyle& s, float front) {
  const float k = view.unitsToPixels();
  if (s.motif == Motif::Flowers) {
    static const std::array<uint32_t, 4> petals = {0xFFFFFF, 0xFFD2E6, 0xFFE27A, 0xF7A6C9};
    for (int i = 0; i < 160; ++i) {
      const float u = hash01(s.seed, 2000 + static_cast<uint32_t>(i));
      // Flowers start just below the front ridge's base line, and grow towards the bottom of the
      // scene to look nearer.
      const float v =
          front + 0.04f + (kSceneHeight - front) * hash01(s.seed, 3000 + static_cast<uint32_t>(i));
      const float r = (2.0f + 3.0f * (v - front) / (kSceneHeight - front)) * k / 540.0f;
      c.disc(view.px(u), view.rowOf(v), r,
             Col::hex(petals[static_cast<size_t>(i) % petals.size()], 0.85f));
    }
  }
  if (s.motif == Motif::Snow) {
    // Flakes are spread over the whole scene, not only the visible window, so a cropped view shows
    // the same ones.
    for (int i = 0; i < 220; ++i) {
      const float u = hash01(s.seed, 5000 + static_cast<uint32_t>(i));
      const float v = kSceneHeight * hash01(s.seed, 6000 + static_cast<uint32_t>(i));
      const float r = (1.0f + 2.5f * hash01(s.seed, 7000 + static_cast<uint32_t>(i))) * k / 540.0f;
      c.disc(view.px(u), view.rowOf(v), r, Col{1, 1, 1, 0.7f});
    }
  }
}

}  // namespace

LandscapeStyle styleFor(const std::string& key, Col theme) {
  LandscapeStyle s;
  s.theme = theme;
  // A key without '_' is all prefix and counts as number 1.
  const size_t cut = key.rfind('_');
  const std::string prefix = cut == std::string::npos ? key : key.substr(0, cut);
  int number = 1;
  if (cut != std::string::npos) number = std::atoi(key.c_str() + cut + 1);
  // Numbers below 1, and text atoi cannot read, count as 1; larger ones wrap, so 5 gives variant 1
  // and 6 gives 2.
  s.variant = (std::max(number, 1) - 1) % 4 + 1;
  // An unknown prefix matches nothing and leaves the default, Hills.
  for (const MotifName& m : kMotifs)
    if (m.prefix == prefix) s.motif = m.motif;
  // FNV-1a over the whole key, number included, so "forest_1" and "forest_2" get different seeds.
  // Changing it would change the pictures.
  uint32_t h = 2166136261u;
  for (char ch : key) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
  s.seed = h;
  return s;
}

void drawLandscape(Canvas& c, const LandscapeStyle& s, float viewTop, float viewHeight) {
  const View view{viewTop, viewHeight, c.width(), c.height()};
  const Palette p = paletteFor(s);
  const bool water =
      s.motif == Motif::Water || s.motif == Motif::Reflect || s.motif == Motif::Beach;
  const float horizon = water ? 1.12f : 1.05f;
  drawSky(c, view, p, s, horizon);
  if (s.motif == Motif::Clouds || s.motif == Motif::Mist || s.variant == 2)
    for (int i = 0; i < (s.motif == Motif::Clouds ? 6 : 3); ++i)
      drawCloud(c, view, hash01(s.seed, 50 + static_cast<uint32_t>(i)) * 1.2f - 0.1f,
                0.25f + 0.6f * hash01(s.seed, 60 + static_cast<uint32_t>(i)),
                0.28f + 0.2f * hash01(s.seed, 70 + static_cast<uint32_t>(i)), Col{1, 1, 1, 0.55f});
  if (s.motif == Motif::Rainbow) drawRainbow(c, view, horizon);

  // Ridges from the back to the front; behind water only the far ones stand on the horizon.
  const int layers = water ? 2 : 4;
  const std::array<float, 4> bases = {horizon, horizon + 0.1f, horizon + 0.24f, horizon + 0.42f};
  for (int i = 0; i < layers; ++i) {
    const float t = static_cast<float>(i) / 3.0f;
    Col top = mix(p.far, p.near, t);
    if (s.motif == Motif::Snow || (s.motif == Motif::Peaks && i == 0)) top = lighten(top, 0.55f);
    const Col bottom = mix(top, p.skyLow, 0.25f * (1 - t));
    // Ridges behind water stop one row past the horizon, so no gap of sky shows where the water
    // begins.
    const float limit = water ? view.rowOf(horizon) + 1 : static_cast<float>(c.height());
    drawRidge(c, view, s, i, water ? horizon + 0.002f : bases[static_cast<size_t>(i)], top, bottom,
              limit);
    // Each bank of mist goes on after its ridge and before the next, which then stands in front of
    // it. The bound i < 3 also keeps the index i + 1 inside bases.
    if (s.motif == Motif::Mist && i < 3)
      for (int y = 0; y < c.height(); ++y) {
        const float d =
            std::fabs(view.vOf(static_cast<float>(y)) - bases[static_cast<size_t>(i) + 1] + 0.03f);
        const float k = 1 - smoothstep(0.0f, 0.06f, d);
        if (k > 0)
          for (int x = 0; x < c.width(); ++x) c.blend(x, y, p.skyLow, 0.7f * k);
      }
  }
  if (water) {
    drawWater(c, view, p, s, horizon);
    if (s.motif == Motif::Beach) {
      const Col sand = lighten(mix(s.theme.withAlpha(1), Col::hex(0xF3D9A4), 0.7f), 0.1f);
      // A copy with the motif changed makes ridgeAt use the dune outline for the sand, while the
      // caller's style stays as it was. It is drawn after the water to cover its near part.
      LandscapeStyle dunes = s;
      dunes.motif = Motif::Dunes;
      drawRidge(c, view, dunes, 3, horizon + 0.45f, sand, darken(sand, 0.12f),
                static_cast<float>(c.height()));
    }
  }
  drawDetails(c, view, s, bases[3]);
}

}  // namespace art
