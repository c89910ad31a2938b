/*
 * Passes the screen's background picture and one opaque tint to the app for the letterbox.
 */
#include "ui/letterbox_match.h"

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/view.h"

void MatchLetterbox(const engine::View* screen) {
  engine::App* app = engine::current().app;
  const engine::Image* bg = screen ? screen->getComponent<engine::Image>() : nullptr;
  if (!app || !bg) return;
  // A background fading in still names the colour it fades to.
  engine::Color tint = bg->color.withAlpha(1);
  if (bg->gradient) {
    engine::Color mean{0, 0, 0, 1};
    for (const engine::Color& corner : *bg->gradient) {
      mean.r += corner.r / 4;
      mean.g += corner.g / 4;
      mean.b += corner.b / 4;
    }
    // The gradient multiplies the image's colour rather than replacing it: red 0.5 under a mean of
    // 0.8 gives 0.4.
    tint = {tint.r * mean.r, tint.g * mean.g, tint.b * mean.b, 1};
  }
  app->setLetterbox({tint, bg->picture});
}
