#pragma once
// Builds one daily calendar screen (the month's title, the board of four reward pictures, the
// play button with today's date, the Next button of the result, the bonus-word panel, the
// result stars and the come-back-tomorrow popup). The screen controller makes one each time
// the calendar opens; the screen destroys itself when it closes.
namespace engine {
class View;
}  // namespace engine
class DailyPuzzleScreen;

namespace scene {

// Under `parent`, inactive until the controller has set it up and shows it.
DailyPuzzleScreen* BuildDailyPuzzleScreen(engine::View& parent, float canvasHeight);

}  // namespace scene
