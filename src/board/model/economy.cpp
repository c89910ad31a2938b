/*
 * Payouts as pure functions of their arguments; a level without its own case gets MemberGift's
 * defaults, 25 of "Coin".
 */
#include "board/model/economy.h"

namespace model {

int AnswerBrilliance(int found, bool daily) {
  if (daily) return 0;
  return found <= 3 ? 1 : 3;
}

MemberGift MemberEndGift(int levelShow) {
  if (levelShow == 20) return {MemberGift::Kind::Bullseye, 2, "HintChs"};
  if (levelShow == 48) return {MemberGift::Kind::Rocket, 1, "Rocket"};
  return {};
}

}  // namespace model
