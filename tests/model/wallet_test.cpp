// The wallet's decisions on the model alone: how a booster is paid, and what paying and
// earning leave.
#include "board/model/wallet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using model::Booster;

TEST(Wallet, ABoosterIsPaidFromItsStockFirstThenWithItsPriceElseNotAtAll) {
  struct Case {
    model::Wallet wallet;
    Booster booster;
    bool affordable;
    bool fromStock;
    int32_t coinsLeft, stockLeft;
  };
  const Case cases[] = {
      {{0, 1, 0, 0}, Booster::Hint, true, true, 0, 0},            // stock, no coins needed
      {{500, 2, 0, 0}, Booster::Hint, true, true, 500, 1},        // stock before coins
      {{100, 0, 0, 0}, Booster::Hint, true, false, 0, 0},         // the exact price
      {{99, 0, 0, 0}, Booster::Hint, false, false, 99, 0},        // a coin short
      {{199, 0, 0, 0}, Booster::Bullseye, false, false, 199, 0},  // priced apart from the hint
      {{200, 0, 0, 0}, Booster::Bullseye, true, false, 0, 0},
      {{250, 0, 3, 0}, Booster::Rocket, false, false, 250, 0},  // other stocks do not count
      {{300, 0, 0, 0}, Booster::Rocket, true, false, 0, 0},
      {{0, 0, 0, -2}, Booster::Rocket, false, false, 0, -2},  // a broken stock pays nothing
  };
  for (const Case& c : cases) {
    const auto payment = model::PayFor(c.wallet, c.booster);
    const std::string label = std::string(model::StockKey(c.booster)) + " from " +
                              std::to_string(c.wallet.coins) + " coins";
    EXPECT_EQ(model::CanAfford(c.wallet, c.booster), c.affordable) << label;
    ASSERT_EQ(payment.has_value(), c.affordable) << label;
    if (!payment) continue;
    EXPECT_EQ(payment->fromStock, c.fromStock) << label;
    const model::Wallet after = model::Spend(c.wallet, c.booster, *payment);
    EXPECT_EQ(after.coins, c.coinsLeft) << label;
    EXPECT_EQ(after.stock(c.booster), c.stockLeft) << label;
  }
}

TEST(Wallet, EarningsAndStockChangesStopAtTheStoredLimitsInsteadOfWrapping) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(model::Earn({kMax - 5, 0, 0, 0}, 25).coins, kMax);
  EXPECT_EQ(model::Earn({40, 0, 0, 0}, -15).coins, 25);
  EXPECT_EQ(model::AddStock({}, Booster::Bullseye, 2).bullseyes, 2);
  EXPECT_EQ(model::AddStock({0, 0, 0, kMax}, Booster::Rocket, 1).rockets, kMax);
}

}  // namespace
