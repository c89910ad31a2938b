#pragma once
// How the screen controller's popups move: the dimming behind them and the panel's pop-in.
#include <functional>

#include "engine/math.h"

namespace engine {
class Image;
class View;
}  // namespace engine

namespace popups {

// The dimming image of the popups' holder, or null.
engine::Image* DimmingImage(engine::View* groupPopup);
// Pops a popup's panel in: 1.05 over 0.25 s (OutSine), then 1 over 0.1 s (InSine).
void PopIn(engine::View* panel);
// Shows the dimming layer clear and fades it to `active` over 0.25 s (InSine).
void DimIn(engine::View* groupPopup, engine::Color active);
// Fades the dimming layer to clear over 0.25 s (InSine); it stays shown.
void DimOut(engine::View* groupPopup);
// Shrinks a panel to 0 over 0.25 s (InSine), then runs `then` (at once without a panel).
void PopOut(engine::View* panel, std::function<void()> then);

}  // namespace popups
