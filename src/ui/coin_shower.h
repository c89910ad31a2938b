#pragma once
// One coin of a shower (the welcome gift, the level complete screen's gift): taken from the
// pool of groupEffCoin a little off its centre, and, when its flight lands, hidden and handed
// back to the screen controller's coin group.
#include <cstddef>

namespace engine {
class View;
}

namespace coin_shower {

// Every shower's coins come to rest in the controller's group, which only ever takes a few
// at a time: past this many views there, a landing coin is let go instead of kept, so the
// group does not grow by a shower's worth with every gift of a long game.
constexpr size_t kRestingCoins = 32;

engine::View* Spawn(const engine::View& coinTemplate, engine::View* group);
void Land(engine::View* coin);

}  // namespace coin_shower
