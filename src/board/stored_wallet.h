#pragma once
// The wallet (board/model/wallet.h) as the store holds it: the board's bull's-eye shot, the
// screens' booster buttons and the bot read it here before the model decides a payment.
#include "board/model/wallet.h"

namespace engine {
class PrefsStore;
}  // namespace engine

model::Wallet StoredWallet(const engine::PrefsStore& store);
