/*
 * Presents one reward picture from the stars held. LoadItem puts every part into its state at
 * once, ProgressUp animates a single arriving star, and ShowPicture fades the finished picture in.
 * All but ShowPicture read the needed stars through picture(), so LoadItem must run before the
 * label and fill mean anything.
 */
#include "ui/item_daily_puzzle.h"

#include <algorithm>
#include <string>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"

namespace {

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

// The first number stops at the need: 7 held of 5 reads "5/5".
std::string progressText(int held, int needed) {
  return std::to_string(std::min(held, needed)) + "/" + std::to_string(needed);
}

}  // namespace

std::string ItemDailyPuzzle::PictureName(int month, int item, bool silhouette) {
  return "DailyPuzzle/photo_daily_" + std::to_string(month) + "_" + std::to_string(item) +
         (silhouette ? "a" : "b");
}

// An id outside 0 to 3 is pulled to the nearest end, so -1 reads entry 0 and 9 reads entry 3.
const daily::RewardPicture& ItemDailyPuzzle::picture() const {
  return daily::kRewardPictures[static_cast<size_t>(std::clamp(id, 0, 3))];
}

void ItemDailyPuzzle::LoadItem(const daily::PictureStars& held) {
  const daily::RewardPicture& values = picture();
  coin = values.coin;
  star = values.star;
  const int index = std::clamp(id, 0, 3);
  const int stars = held[static_cast<size_t>(index)];
  // Picture names count items from 1: id 0 in month 3 gives "photo_daily_3_1a" and
  // "photo_daily_3_1b". With the month still 0 the images keep the pictures they have.
  if (month >= 1 && month <= 12) {
    if (imgShadow) imgShadow->picture = PictureName(month, index + 1, true);
    if (imgReal) imgReal->picture = PictureName(month, index + 1, false);
  }
  if (txtProgress) txtProgress->setText(progressText(stars, star));
  if (progress) {
    // A fill still growing from ProgressUp would otherwise go on changing the amount set next.
    engine::tween::kill(progress);
    progress->fillAmount = daily::FillAmount(values, stars);
  }
  if (txtCoin) {
    std::string reward = std::to_string(coin);
    reward.insert(0, 1, '+');
    txtCoin->setText(reward);
  }

  const bool unlocked = daily::IsUnlocked(index, held);
  setActive(objLock, !unlocked);
  setActive(progressBar, unlocked);
  setActive(imgShadow ? imgShadow->view() : nullptr, unlocked);
  setActive(imgReal ? imgReal->view() : nullptr, unlocked);
  if (imgReal) {
    engine::tween::kill(imgReal);
    imgReal->color = engine::Color::white().withAlpha(daily::IsFull(values, stars) ? 1.0f : 0.0f);
  }
}

void ItemDailyPuzzle::ProgressUp(int held, std::function<void()> filled) {
  const daily::RewardPicture& values = picture();
  // `held` and the picture's values are copied in, because this runs after ProgressUp has
  // returned.
  auto settle = [this, held, values, filled = std::move(filled)] {
    if (txtProgress) txtProgress->setText(progressText(held, values.star));
    if (daily::IsFull(values, held) && filled) filled();
  };
  // Without a fill there is no animation to wait for, so the label and `filled` follow within this
  // call.
  if (!progress) {
    settle();
    return;
  }
  engine::tween::kill(progress);
  engine::tween::fillAmount(progress, daily::FillAmount(values, held), 0.2f).onComplete(settle);
}

void ItemDailyPuzzle::ShowPicture() {
  if (!imgReal) return;
  engine::tween::kill(imgReal);
  engine::tween::color(imgReal, engine::Color::white(), 0.5f);
}
