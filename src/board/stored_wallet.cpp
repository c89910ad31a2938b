/*
 * Reads saved coins and booster stocks into one wallet.
 */
#include "board/stored_wallet.h"

#include "engine/prefs_store.h"

// Values follow Wallet's field order; unset keys give 0.
model::Wallet StoredWallet(const engine::PrefsStore& store) {
  return {store.getInt("Coin", 0), store.getInt(model::StockKey(model::Booster::Hint), 0),
          store.getInt(model::StockKey(model::Booster::Bullseye), 0),
          store.getInt(model::StockKey(model::Booster::Rocket), 0)};
}
