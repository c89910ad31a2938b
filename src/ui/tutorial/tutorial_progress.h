#pragma once
// The tutorials' stored progress and the welcome gift paid exactly once.
//
// Stores written before the tutorials existed marked the booster tutorials as seen without
// showing them and never paid the welcome coins. Such a store is recognised by a player past
// the gift's level (or with the bull's-eye or rocket tutorial marked seen) who has neither
// the gift's marker nor "Tut4": it is paid the gift once, silently, and the daily button's
// tutorial (and, after a daily puzzle played, the butterflies') is marked seen. Every tutorial of a
// level the player is already past is marked done, so nobody is taken back through it. The bonus
// words' key alone says nothing: it is set from level 9 on, before the gift's level, and such
// a player still gets the gift there as a newcomer does.
#include <string_view>

namespace engine {
class PrefsStore;
}

namespace tutorial {

// 1 once the welcome coins were paid, whichever way.
inline constexpr std::string_view kWelcomeCoinsPaid = "WelcomeCoinsPaid";
inline constexpr int kWelcomeCoinsLevel = 12;

bool WelcomeCoinsPaid(const engine::PrefsStore& store);
// The gift: the coins, "Tut4" and the marker in one step. False (and nothing paid) when it
// was paid before.
bool PayWelcomeCoins(engine::PrefsStore& store, int coins);
// Mends a store of the old kind as described above; true when it paid the gift now.
bool MendOldProgress(engine::PrefsStore& store);

}  // namespace tutorial
