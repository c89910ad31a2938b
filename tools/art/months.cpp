#include "months.h"

#include <array>
#include <string>

#include "landscape.h"

namespace art {
namespace {

struct MonthLook {
  uint32_t colour;
  const char* scene;  // a picture key whose motif suits the month
};
// January to December: snow, blossom, fresh fields, flowers, summer sea, golden dunes,
// autumn woods, mist, and winter again.
constexpr std::array<MonthLook, 12> kMonths = {{
    {0x5FA4C9, "winter_1"},
    {0xD8609A, "flora_1"},
    {0x6FAF4A, "hills_1"},
    {0x9BB83A, "fields_2"},
    {0xD8609A, "flora_2"},
    {0x2479C2, "ocean_2"},
    {0x1FB5A0, "tropic_2"},
    {0xD9A441, "desert_3"},
    {0xD2691E, "autumn_3"},
    {0xB5651D, "autumn_4"},
    {0x8C9DB0, "mist_1"},
    {0x4B4FB8, "frost_4"},
}};

const MonthLook& lookOf(int month) { return kMonths[static_cast<size_t>((month - 1 + 12) % 12)]; }

// Cuts the canvas to a rounded card with a thin light rim.
void cardMask(Canvas& c, float radius) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const Sdf card = roundBox(w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float d = card(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      Col& px = c.at(x, y);
      px.a *= clamp01(0.5f - d);
      const float rim = clamp01(1 - std::fabs(d + w * 0.012f) / (w * 0.008f));
      if (rim > 0) px = mix(px, Col{1, 1, 1, px.a}, 0.6f * rim);
    }
}

}  // namespace

void drawMonth(Canvas& c, int month) {
  const MonthLook& look = lookOf(month);
  LandscapeStyle style = styleFor(look.scene, Col::hex(look.colour));
  style.seed += static_cast<uint32_t>(month) * 977u;
  drawLandscape(c, style, 0.62f, 0.95f);
  cardMask(c, static_cast<float>(c.width()) * 0.16f);
}

void drawDailyPicture(Canvas& c, int month, int item, bool silhouette) {
  const MonthLook& look = lookOf(month);
  LandscapeStyle style = styleFor(look.scene, Col::hex(look.colour));
  style.variant = (item - 1) % 4 + 1;
  style.seed += static_cast<uint32_t>(month * 4 + item) * 7919u;
  drawLandscape(c, style, 0.55f, 1.05f);
  if (silhouette) {
    // The same scene as a flat blue-grey shadow: its shapes read, its colours wait.
    const Col deep = Col::hex(0x3A4257), light = Col::hex(0x6C7690);
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        Col& px = c.at(x, y);
        const float lum = 0.3f * px.r + 0.59f * px.g + 0.11f * px.b;
        px = mix(deep, light, lum).withAlpha(px.a);
      }
  }
  cardMask(c, static_cast<float>(c.width()) * 0.1f);
}

}  // namespace art
