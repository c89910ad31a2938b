#pragma once
// The home of the daily puzzle. In calendar mode it shows the month's four reward pictures
// and a play button with today's date; in result mode (a daily puzzle just solved) it plays
// the result the board has already settled in the store: the bonus-word coins, the stars
// flying into the first pictures that are not full, the picture rewards and the coins of
// stars past four full pictures. It only moves the coin label; the coins were paid with the
// result. Made on demand by the screen controller; it destroys itself when it closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "daily/monthly_rewards.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine
class ItemDailyPuzzle;

class DailyPuzzleScreen : public engine::Behaviour {
 public:
  // The open one in the current game context, or null.

  // "JANUARY" .. "DECEMBER" and "JAN" .. "DEC"; empty outside 1 to 12.
  static std::string MonthName(int month);
  static std::string MonthShortName(int month);

  ~DailyPuzzleScreen() override;
  void awake() override;
  void start() override;  // the calendar or the result sequence
  void onDestroy() override;

  void BtnPlayOnClick();
  void BtnNextOnClick();
  void BtnClosePopupTomorrow();
  void BtnOkTomorrow();
  // Closes the screen: board, title and buttons shrink, then it is destroyed.
  void OffScreen();

  // Set by the creator before the screen starts.
  bool isResult = false;
  daily::DailyResult result;  // result mode: what the finished puzzle earned and paid
  int month = 0, day = 0;     // the day clock's date (0 while unset)

  int numStar = 0;                             // result mode: stars earned
  bool isPlaying() const { return playing_; }  // a sequence is running

  engine::View* board = nullptr;  // the reward board
  engine::View* title = nullptr;
  engine::Text* txtMonth = nullptr;
  engine::View* btnPlay = nullptr;
  engine::View* btnNext = nullptr;
  std::vector<ItemDailyPuzzle*> lstItemDaily;  // the four pictures
  engine::Image* panelTomorrow = nullptr;      // the come-back-tomorrow popup's dimming
  engine::View* boardTomorrow = nullptr;
  engine::View* bonusWord = nullptr;
  engine::Text* txtBonusWord = nullptr;
  float posLeftOut = 0, posLeftIn = 0;  // the bonus panel's hidden and shown x
  engine::View* greenTick = nullptr;
  engine::Text* txtMonthBtn = nullptr;
  engine::Text* txtDay = nullptr;
  engine::Image* imgMonth = nullptr;
  std::vector<std::string> lstImgMonth;  // 12 pictures, January first
  engine::View* groupStarResult = nullptr;
  std::vector<engine::View*> lstStarResult;  // three
  engine::View* effStarFly = nullptr;        // trail template of a flying star

 private:
  engine::Routine CalendarSequence();
  engine::Routine ResultSequence();
  engine::Routine BonusPayout();
  engine::Routine CollectStars();
  engine::Routine Off();
  void LoadItems(const daily::PictureStars& held);
  void FlyStar(size_t index, const daily::StarLanding& landing);
  void RewardCoinAll(ItemDailyPuzzle* item, int count, int value);
  void OverflowCoins(size_t index, int count);
  // A coin view from the pool flying from `from` to the balance; on arrival the label moves.
  engine::View* FlyCoin(engine::Vec2 fromWorld, float bend, float duration, int value,
                        std::function<void()> arrived = {});
  void AddShownCoins(int value);
  void CloseTomorrow();

  daily::PictureStars shown_{};  // what the pictures show while the result plays
  int shownCoins_ = 0;           // the balance the label shows while the result plays
  bool playing_ = true;          // from creation until its opening sequence has run
  bool closing_ = false;
  std::vector<engine::View*> flying_;  // coin views this screen sent off
  // An advertisement may close after the screen is gone: its callback finds this expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
