#pragma once
// The player's coins and booster stocks as the store holds them ("Coin", "HintRnd", "HintChs",
// "Rocket"), with the economy's decisions over them: whether a booster can be paid for and
// how (one from its stock when there is any, else its price in coins), and what a payment or
// an earning leaves. Plain values: reading and writing the store is the caller's step.
#include <cstdint>
#include <optional>
#include <string_view>

namespace model {

enum class Booster { Hint, Bullseye, Rocket };

int32_t BoosterPrice(Booster booster);       // in coins: 100, 200, 300
std::string_view StockKey(Booster booster);  // "HintRnd", "HintChs", "Rocket"

struct Wallet {
  int32_t coins = 0;
  int32_t hints = 0;      // random hints in stock
  int32_t bullseyes = 0;  // bull's-eye shots in stock
  int32_t rockets = 0;

  int32_t stock(Booster booster) const;
};

// How a booster is paid: from its stock, or `coins` from the balance.
struct Payment {
  bool fromStock = false;
  int32_t coins = 0;
};

// Nothing when the wallet can pay neither way.
std::optional<Payment> PayFor(const Wallet& wallet, Booster booster);
bool CanAfford(const Wallet& wallet, Booster booster);
// The wallet once `payment` for `booster` is taken.
Wallet Spend(Wallet wallet, Booster booster, const Payment& payment);
// Coins earned (or, negative, taken), the balance held within the stored integer's range. No
// floor at zero, on purpose: a payment is decided by PayFor first.
Wallet Earn(Wallet wallet, int32_t coins);
// A stock changed by `delta`, held within the stored integer's range.
Wallet AddStock(Wallet wallet, Booster booster, int32_t delta);

}  // namespace model
