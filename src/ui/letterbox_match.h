#pragma once
// The bars beside the canvas take the look of the screen in front: the mean colour of its
// background picture, of its gradient, or its plain colour.
namespace engine {
class View;
}

// `screen` carries its background as its own image; nothing changes without one.
void MatchLetterbox(const engine::View* screen);
