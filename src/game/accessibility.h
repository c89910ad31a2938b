#pragma once
// The player's comfort settings, kept in the prefs store beside "Music" and "Sound". Each read
// goes to the store (its rows are cached in memory), so a change made in the settings popup is
// seen by the next flight, effect or screen at once. Out-of-range stored values read as the
// nearest allowed one; every default is the game's ordinary look and pace.
namespace accessibility {

inline constexpr const char* kUiScaleKey = "UiScale";              // percent: 100, 115 or 130
inline constexpr const char* kHighContrastKey = "HighContrast";    // 1 on, 0 off
inline constexpr const char* kReducedMotionKey = "ReducedMotion";  // 1 on, 0 off
inline constexpr const char* kMusicVolumeKey = "MusicVolume";      // percent, 0 to 100
inline constexpr const char* kSoundVolumeKey = "SoundVolume";      // percent, 0 to 100

inline constexpr int kUiScaleSteps[] = {100, 115, 130};
inline constexpr int kVolumeStep = 10;  // percent per press of a volume button

// The stored text size, snapped to the nearest step.
int UiScalePercent();
float UiScale();  // the same as a factor (1, 1.15, 1.3)
// The next step up (dir > 0) or down, clamped at the ends; stored.
void StepUiScale(int dir);

bool HighContrast();
bool ReducedMotion();
void SetHighContrast(bool on);
void SetReducedMotion(bool on);

// Volumes as factors from 0 to 1, multiplied into what the game asks for.
float MusicVolume();
float SoundVolume();
int MusicVolumePercent();
int SoundVolumePercent();
// One kVolumeStep up or down, clamped to 0..100; stored.
void StepMusicVolume(int dir);
void StepSoundVolume(int dir);

// How long a flight of `seconds` takes: half as long with reduced motion.
float FlightTime(float seconds);

}  // namespace accessibility
