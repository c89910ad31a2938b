#pragma once
// The free gift popup: a rewarded video pays one gift drawn from the gift table, at most
// kFreeGiftLimit videos a day. After a video the reward view shows the gift; "claim" pays it and
// closes the popup, "watch again" asks for the next video and pays the gift on view once that
// video has paid out, so each gift the player saw is paid exactly once. The plain close pays
// nothing. The day's count moves the moment a video pays out.
#include <memory>
#include <optional>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class PopupFreeGift : public engine::Behaviour {
 public:
  static constexpr const char* kLocation = "PopupFreeGift";

  void onEnable() override;  // the info view, ready for a video

  void BtnVideoClick();
  void ShowVideo();
  void CallBackVideo(int rand);
  void BtnCloseWatchAgainClick();  // claim and close
  void BtnWatchAgainClick();
  void ShowVideoAgain();
  void CallBackVideoAgain(int rand);
  void Reward();  // claim and watch the next video
  void BtnCloseClick();
  void BtnInfoRandOnClick();
  void BtnCloseInfoRandOnClick();
  void CheckFreeGift();

  // The gift on view that has not been paid yet.
  std::optional<int> unpaidGift() const { return unpaid_; }

  engine::View* panel = nullptr;  // what pops in and out
  engine::View* groupInfo = nullptr;
  engine::View* groupReward = nullptr;
  engine::View* groupRand = nullptr;  // the gift chances; its first child is the panel
  engine::View* btnClose = nullptr;   // the panel's own close, hidden while the chances show
  engine::View* imgRewardCoin = nullptr;
  engine::View* imgRewardHint = nullptr;
  engine::View* imgRewardRocket = nullptr;
  engine::View* imgRewardBulleye = nullptr;
  engine::Text* txtReward = nullptr;
  engine::View* thank = nullptr;
  engine::View* btnWatchAgain = nullptr;
  int rand = 0;  // the current draw, 0 to 99
  bool isCollect = false;

 private:
  void requestVideo(bool again);
  void showGift(int draw);
  // Pays one drawn gift in one store step; a coin gift then flies its coins, and `closeAfter`
  // closes the popup when the last one lands.
  void payGift(int draw, bool closeAfter);
  void closeAndRefresh();
  static bool videosLeft();

  std::optional<int> unpaid_;
  // Answers of the ad layer that arrive after this popup is gone find it expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
