#pragma once
// The level complete screen: which level was completed, the brilliance earned in it counted
// up, the member's progress bar filling by one level, one coin per bonus word on a first-time
// pass (paid by the board when the level was solved; the screen counts them in), and at the end of
// a member a gift box whose reward Collect pays before the member change screen leads into the next
// member. A replayed level shows the screen without rewards.
//
// The visible sequence is carried by three clips on animScreen ("Result_Normal",
// "Result_Open_GiftBox", "Result_Replay"); the clips call the event operations below at
// their own times, and BonusWord and OpenGiftBoxt pause the clip until their coins or the
// gift box are done.
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Animator;
class Image;
class ParticleBurst;
class Text;
class View;
}  // namespace engine

class UICompleteScreen : public engine::Behaviour {
 public:
  // Index of the gift box in lstObj: the one part the code moves.
  static constexpr size_t kGiftBox = 8;
  static constexpr int kShowerCoins = 25;

  UICompleteScreen();
  ~UICompleteScreen() override;

  void onEnable() override;  // the screen is shown
  // Hidden with bonus coins still in flight: what they carry is paid at once.
  void onDisable() override;

  void BtnCollectOnClick();
  // The definition card over the screen, a page for each answer of the completed level.
  void ShowAnswerDefinitions();
  // Hides the screen's root 0.3 s later (Next).
  void OffComplete();
  void SetOff();

  // Clip events.
  void FillProgress();
  void NumberBrilliance();
  void BonusWord();
  void ChangeLevel();
  void OpenGiftBoxt();
  void ContinueAnimScreen();
  void ShowBtnSetting();
  void SoundShowComplete();
  void SoundEffectBtnLevel();

  // What the gift box of a completed level holds, by its global number.
  enum class Reward { Bullseye, Rocket, Coins };
  static Reward RewardFor(int levelShow);
  static const char* RewardText(Reward reward);  // "+2 Bullseye", "+1 Rocket", "+25 Coin"
  // The clip the screen plays for a pass (first-time or not) and whether it ends a member.
  static const char* ClipFor(bool firstTimePass, bool memberEnd);

  // What the screen shows, taken from the board and the catalogue when it is shown.
  int levelShow = 1;
  int levelDone = 0;
  int levelCount = 1;  // lc of the completed member
  int brillCollect = 0;
  int numBonusWords = 0;
  bool isFirstPass = false;
  bool isMemberEnd = false;
  std::string memberName;
  std::vector<std::string> answers;  // the completed level's answers, in level order

  std::vector<engine::View*> lstObj;
  engine::Text* txtLevelComplete = nullptr;
  engine::Text* txtLevelNext = nullptr;
  engine::Text* txtBrilliance = nullptr;
  engine::View* progressBar = nullptr;
  engine::View* logo = nullptr;
  engine::View* groupBrilliance = nullptr;
  engine::View* btnNext = nullptr;
  engine::View* btnCollect = nullptr;
  engine::Text* txtProgress = nullptr;
  engine::Image* progress = nullptr;
  engine::View* posGiftBox = nullptr;
  engine::Image* imgReward = nullptr;
  engine::Text* txtReward = nullptr;
  std::string imgCoin = "icon/coin";
  std::string imgBulleyes = "icon/bullseye";
  std::string imgRocket = "icon/rocket";
  engine::View* effCoin = nullptr;
  engine::View* groupEffCoin = nullptr;
  engine::View* groupProgress = nullptr;
  engine::Text* txtBonusWords = nullptr;
  engine::View* bonusWords = nullptr;
  engine::ParticleBurst* effBtnNext = nullptr;
  engine::Animator* anim = nullptr;
  engine::Image* bg = nullptr;
  engine::Animator* animFlower = nullptr;
  engine::View* posLeftOut = nullptr;
  engine::View* posLeftIn = nullptr;
  engine::Animator* animScreen = nullptr;
  bool isClickCollect = false;
  // Plates tinted with the completed group's theme colour (their own alpha is kept).
  std::vector<engine::Image*> lstTint;

 private:
  void ReadCompletedLevel();
  // onEnable's parts: the bonus-word widget, brilliance, titles and the member's bar, the gift.
  void ShowBonusWidget();
  void ShowFigures();
  void ShowGiftBox();
  void ShowProgress(int done);
  engine::Vec2 CoinTarget() const;
  engine::Routine CountBrilliance(int from, int steps);
  engine::Routine BonusCoins(int count);
  engine::Routine CoinShower();
  void BonusWidgetOut();
  void AfterGiftCollected();
  // The coin label as the balance less the bonus coins still in flight.
  void ShowBalance(int stillFlying);
  int brillianceShown_ = 0;
  int bonusLeft_ = 0;
  int bonusArrived_ = 0;
  int bonusOwed_ = 0;      // bonus coins launched or due that have not landed yet
  int giftCoinsOwed_ = 0;  // the gift box's coins, paid, until its shower lands
};
