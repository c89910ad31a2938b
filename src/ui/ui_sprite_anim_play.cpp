#include "ui/ui_sprite_anim_play.h"

#include <cmath>

#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/time.h"

void UISpriteAnimPlay::awake() {
  playDeltaTime = spriteList.empty() ? 0.0f : playTime / static_cast<float>(spriteList.size());
}

int UISpriteAnimPlay::IndexAt(double t) const {
  const auto n = static_cast<long long>(spriteList.size());
  if (n == 0 || !(playDeltaTime > 0)) return 0;
  // The clock's slack keeps a time that lands on a boundary from skipping ahead.
  const double steps = std::ceil((t - engine::Time::kEpsilon) / playDeltaTime);
  // fmod keeps the index right however long the game has run.
  const double index = std::fmod(steps, static_cast<double>(n));
  return static_cast<int>(index < 0 ? index + static_cast<double>(n) : index);
}

void UISpriteAnimPlay::update() {
  if (!targetImage || spriteList.empty()) return;
  targetImage->picture =
      spriteList[static_cast<size_t>(IndexAt(engine::current().time.timeAsDouble()))];
}
