#pragma once
// The game's sound effects by name. The values are the clips' places in the sound bank
// (SoundController::lstSfx), so a name and the clip it plays never drift apart.
#include <algorithm>

enum class SoundEffect : int {
  LetterTone = 0,  // the first of 16 rising tones, one per traced letter
  LevelStart = 16,
  ChimeA = 17,
  ChimeB = 18,
  Click = 19,
  PopupOpen = 20,
  AnswerFound = 21,
  LetterLands = 22,
  LevelComplete = 23,
  Shuffle = 24,
  BoosterPress = 25,
  BullseyeHit = 26,
  BullseyeMode = 27,
  PopIn = 28,
  ChimeC = 29,
  CollectibleArrives = 30,
  WrongWord = 31,
  CoinBurst = 32,
  BrillianceTick = 33,
  ProgressFill = 34,
  LevelButton = 35,
  GiftBox = 36,
  PopupClose = 37,
  HintNudge = 38,
  AlreadyFound = 39,
  BonusWordFound = 40,
};

inline constexpr int kLetterTones = 16;

// The tone of the n-th traced letter (n from 0); the last tone repeats past the sixteenth.
constexpr SoundEffect LetterToneFor(int n) {
  return static_cast<SoundEffect>(static_cast<int>(SoundEffect::LetterTone) +
                                  std::clamp(n, 0, kLetterTones - 1));
}

// Whoever plays the effects (the sound controller in the game, a recorder in tests).
class SoundPlayer {
 public:
  virtual void PlaySoundEffect(SoundEffect effect, float volume) = 0;

 protected:
  ~SoundPlayer() = default;
};

// Plays an effect on the current game's sound player at full volume; without one, nothing.
void PlaySound(SoundEffect effect);
