#pragma once
// Once per run the bot reads a definition as a player would: it taps a square of a found answer
// through the real input path, reads the card that opens for a moment and taps it away. It
// never writes game state.
//
//   co_await autoplay::LookUpFoundWord(scene, [this] { return timedOut(); });
#include <functional>

#include "bot/autoplay_scene.h"
#include "engine/routine.h"

namespace autoplay {

// The card's round trip on the level in play; nothing happens without a found answer or a card.
engine::Routine LookUpFoundWord(Scene scene, std::function<bool()> timedOut);

}  // namespace autoplay
