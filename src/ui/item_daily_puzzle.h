#pragma once
// One of the month's four reward pictures on the daily calendar: its silhouette and picture,
// the stars it holds of the stars it needs, its coin reward, and the lock until the picture
// before it is full.
#include <functional>

#include "daily/monthly_rewards.h"
#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class ItemDailyPuzzle : public engine::Behaviour {
 public:
  // The picture's place in the month (0 to 3); coin and star follow kRewardPictures[id].
  int id = 0;
  int coin = 0;   // paid when the picture fills
  int star = 0;   // stars that fill it
  int month = 0;  // 1 to 12: which month's pictures show

  engine::Text* txtCoin = nullptr;      // "+" and the reward
  engine::Text* txtProgress = nullptr;  // stars held "/" stars needed
  engine::Image* progress = nullptr;    // the fill
  engine::View* progressBar = nullptr;
  engine::Image* imgShadow = nullptr;  // the silhouette
  engine::Image* imgReal = nullptr;    // the picture
  engine::View* objLock = nullptr;
  engine::View* starPos = nullptr;  // where arriving stars land

  // Takes id's picture values, then shows the picture as `held` leaves it.
  void LoadItem(const daily::PictureStars& held);
  // A star has landed and the picture holds `held`: the fill grows, then the label follows;
  // `filled` runs when that made the picture full.
  void ProgressUp(int held, std::function<void()> filled);
  // The reward is paid: the picture shows fully.
  void ShowPicture();

  static std::string PictureName(int month, int item, bool silhouette);
  const daily::RewardPicture& picture() const;
};
