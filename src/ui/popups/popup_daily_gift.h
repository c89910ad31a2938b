#pragma once
// The daily gift popup: a row of closed boxes pops in one by one; the player picks one, it
// moves to the centre and opens on coins, hints or bull's-eyes, paid that moment with the
// claim's date; the claim button then closes the popup. Every opening restarts the day's free
// gift videos ("FreeGift" = 0). Closing before a box is opened pays nothing and leaves the gift
// due.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "ui/rewards/daily_gift_rules.h"

namespace engine {
class Animator;
class Image;
class Text;
class View;
}  // namespace engine

class PopupDailyGift : public engine::Behaviour {
 public:
  void Open();  // the controller's ShowDailyGift
  void ChooseBox(int id);
  void BtnClaimDailyGift();
  void BtnCloseDailyGift();
  bool isOpen() const { return open_; }
  bool hasChosen() const { return choosing_; }  // a box was picked
  bool isClaimable() const { return drawn_; }   // a box has opened (and paid)
  void onEnable() override;

  engine::View* panel = nullptr;  // what pops in; boxes move to its centre
  std::vector<engine::View*> lstBox;
  std::vector<engine::Vec3> lstPosBox;
  std::vector<engine::Image*> lstImgBox;
  std::vector<engine::Text*> lstTxtBox;
  std::vector<engine::Animator*> lstAnimBox;
  std::vector<std::string> lstDailyImgReward;  // reward pictures by kind
  engine::View* tip = nullptr;
  engine::View* btnClaimDaily = nullptr;
  int idDailyRwd = 0;   // 0 coins, 1 hints, 2 bull's-eyes
  int numDailyRwd = 0;  // the amount

 private:
  engine::Routine ShowBox();
  static constexpr float kClaimDelay = 2.0f;  // from the box opening to the claim button
  engine::Routine OpenBox(int id);
  void PayDrawnReward();
  void ShowClaim();
  void close();
  bool open_ = false;
  bool choosing_ = false;  // a box was picked
  bool drawn_ = false;     // its reward is drawn and paid, the popup not yet closed
};
