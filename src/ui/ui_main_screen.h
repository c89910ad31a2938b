#pragma once
// The main screen: the level caption, the brilliance counter with its flowers, the Play button
// and, from "MaxLevel" 12 on, the daily puzzle button with this month's picture. When shown it
// pops its parts in one after another.
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class UIMainScreen : public engine::Behaviour {
 public:
  // The one in the current game context; null while there is none.

  // The daily puzzle button shows from this "MaxLevel" on; OffScreen waits for it from 36.
  static constexpr int kDailyFromLevel = 12;
  static constexpr int kDailyOffWaitLevel = 36;

  UIMainScreen();
  ~UIMainScreen() override;

  // "bg/<picture key>" of the member the pointer is in (the main screen's landscape, and the
  // level's the pointer opens), or "" when the catalogue or the picture is missing.
  static std::string PointerPicture();

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

  void OffMain();  // fade the background to half white over 0.3 s, then hide the screen
  void Off();      // runs OffScreen
  engine::Routine ShowScreen();
  engine::Routine OffScreen();
  // After a day check: the daily button pops in if it has just opened, and its caption and
  // badge follow what today offers.
  void RefreshDailyButton();

  // The picture index (0 to 11) for a month of 1 to 12. Before the day clock is set its month
  // is 0: the computer's own calendar month stands in, so the button never goes blank.
  static int MonthPictureIndex(int month);

  engine::Image* bg = nullptr;
  engine::Text* txtBrilliance = nullptr;
  // 0: an image that fades in; 2: the Play button group; 3: the daily puzzle button group;
  // 1 and any later ones stay at scale 0.
  std::vector<engine::View*> lstObj;
  engine::Text* txtLevel = nullptr;
  engine::View* groupBrilliance = nullptr;
  engine::View* animFlower = nullptr;  // three child views
  engine::View* newDailyPuzz = nullptr;
  engine::Text* txtDaily = nullptr;  // the daily button's caption
  engine::Image* imgMonth = nullptr;
  std::vector<std::string> lstImgMonth;  // 12 picture names, January first
  // The day clock's month (1 to 12, 0 until set).
  int month = 0;

 private:
  engine::Image* element0Image() const;
  engine::View* element(size_t i) const { return i < lstObj.size() ? lstObj[i] : nullptr; }
  void ShowDailyState();
};
