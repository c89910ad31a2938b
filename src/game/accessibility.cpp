/*
 * Reads and writes the comfort settings through the prefs store and keeps no copy of its own.
 * Reads bring stored values into the allowed range, and the step functions start from that
 * corrected value, so a bad stored number is repaired by the next step.
 */
#include "game/accessibility.h"

#include <algorithm>
#include <cstdlib>

#include "game/game_prefs.h"

namespace accessibility {
namespace {

constexpr float kReducedFlight = 0.5f;

bool flag(const char* key) { return prefs().getIntInRange(key, 0, 1, 0) == 1; }

int percent(const char* key) { return prefs().getIntInRange(key, 0, 100, 100); }

void stepPercent(const char* key, int dir) {
  // From 95 a step up gives 105, clamped to 100. A dir of 0 counts as down.
  const int next = std::clamp(percent(key) + (dir > 0 ? kVolumeStep : -kVolumeStep), 0, 100);
  prefs().setInt(key, next);
}

}  // namespace

int UiScalePercent() {
  const int stored = prefs().getInt(kUiScaleKey, 100);
  // A stored 110 is 10 away from 100 but 5 from 115, so it reads as 115.
  int best = kUiScaleSteps[0];
  for (int step : kUiScaleSteps)
    if (std::abs(step - stored) < std::abs(best - stored)) best = step;
  return best;
}

float UiScale() { return static_cast<float>(UiScalePercent()) / 100.0f; }

void StepUiScale(int dir) {
  const int count = static_cast<int>(std::size(kUiScaleSteps));
  // UiScalePercent returns one of the steps, so the search ends on a valid index. From 130 (index
  // 2) a step up gives 3, clamped back to 2.
  int at = 0;
  while (at < count && kUiScaleSteps[at] != UiScalePercent()) ++at;
  at = std::clamp(at + (dir > 0 ? 1 : -1), 0, count - 1);
  prefs().setInt(kUiScaleKey, kUiScaleSteps[at]);
}

bool HighContrast() { return flag(kHighContrastKey); }
bool ReducedMotion() { return flag(kReducedMotionKey); }
void SetHighContrast(bool on) { prefs().setInt(kHighContrastKey, on ? 1 : 0); }
void SetReducedMotion(bool on) { prefs().setInt(kReducedMotionKey, on ? 1 : 0); }

int MusicVolumePercent() { return percent(kMusicVolumeKey); }
int SoundVolumePercent() { return percent(kSoundVolumeKey); }
float MusicVolume() { return static_cast<float>(MusicVolumePercent()) / 100.0f; }
float SoundVolume() { return static_cast<float>(SoundVolumePercent()) / 100.0f; }
void StepMusicVolume(int dir) { stepPercent(kMusicVolumeKey, dir); }
void StepSoundVolume(int dir) { stepPercent(kSoundVolumeKey, dir); }

float FlightTime(float seconds) { return ReducedMotion() ? seconds * kReducedFlight : seconds; }

}  // namespace accessibility
