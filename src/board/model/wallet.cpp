/*
 * Decides how a booster is paid for and works out the wallet that results. The functions that
 * change a wallet work on a copy, so the caller has to keep what they return. PayFor picks the
 * payment and Spend takes it through AddStock or Earn without checking again, so it needs the
 * payment PayFor gave for that same wallet and booster.
 */
#include "board/model/wallet.h"

#include "engine/saturating.h"

namespace model {
namespace {

// The reference points into `wallet` and must not outlive it.
int32_t& stockOf(Wallet& wallet, Booster booster) {
  switch (booster) {
    case Booster::Hint:
      return wallet.hints;
    case Booster::Bullseye:
      return wallet.bullseyes;
    case Booster::Rocket:
      break;
  }
  return wallet.rockets;
}

}  // namespace

int32_t BoosterPrice(Booster booster) {
  switch (booster) {
    case Booster::Hint:
      return 100;
    case Booster::Bullseye:
      return 200;
    case Booster::Rocket:
      break;
  }
  return 300;
}

std::string_view StockKey(Booster booster) {
  switch (booster) {
    case Booster::Hint:
      return "HintRnd";
    case Booster::Bullseye:
      return "HintChs";
    case Booster::Rocket:
      break;
  }
  return "Rocket";
}

int32_t Wallet::stock(Booster booster) const {
  return booster == Booster::Hint ? hints : booster == Booster::Bullseye ? bullseyes : rockets;
}

std::optional<Payment> PayFor(const Wallet& wallet, Booster booster) {
  if (wallet.stock(booster) > 0) return Payment{true, 0};
  // An exact balance is enough: 200 coins buy a Bullseye and leave 0, while 299 do not buy a
  // Rocket.
  if (wallet.coins >= BoosterPrice(booster)) return Payment{false, BoosterPrice(booster)};
  return std::nullopt;
}

bool CanAfford(const Wallet& wallet, Booster booster) {
  return PayFor(wallet, booster).has_value();
}

Wallet Spend(Wallet wallet, Booster booster, const Payment& payment) {
  if (payment.fromStock) return AddStock(wallet, booster, -1);
  return Earn(wallet, -payment.coins);
}

Wallet Earn(Wallet wallet, int32_t coins) {
  wallet.coins = engine::saturatingAdd(wallet.coins, coins);
  return wallet;
}

Wallet AddStock(Wallet wallet, Booster booster, int32_t delta) {
  int32_t& stock = stockOf(wallet, booster);
  stock = engine::saturatingAdd(stock, delta);
  return wallet;
}

}  // namespace model
