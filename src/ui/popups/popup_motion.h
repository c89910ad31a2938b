#pragma once
// How the screen controller's popups move: the dimming behind them and the panel's pop-in.
namespace engine {
class Image;
class View;
}  // namespace engine

namespace popups {

// The dimming image of the popups' holder, or null.
engine::Image* DimmingImage(engine::View* groupPopup);
// Pops a popup's panel in: 1.05 over 0.25 s (OutSine), then 1 over 0.1 s (InSine).
void PopIn(engine::View* panel);

}  // namespace popups
