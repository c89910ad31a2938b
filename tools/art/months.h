#pragma once
// Pictures of the months: "month/<1..12>" for the daily button and calendar, and the daily
// reward pictures "DailyPuzzle/photo_daily_<month>_<1..4><a|b>" (a: the silhouette shown while
// the picture fills, b: the picture itself), each a rounded card of a seasonal landscape.
#include "canvas.h"

namespace art {

void drawMonth(Canvas& c, int month);
void drawDailyPicture(Canvas& c, int month, int item, bool silhouette);

}  // namespace art
