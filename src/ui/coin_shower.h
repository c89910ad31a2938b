#pragma once
// One coin of a shower (the welcome gift, the level complete screen's gift): taken from the
// pool of groupEffCoin a little off its centre, and, when its flight lands, hidden and handed
// back to the screen controller's coin group.
namespace engine {
class View;
}

namespace coin_shower {

engine::View* Spawn(const engine::View& coinTemplate, engine::View* group);
void Land(engine::View* coin);

}  // namespace coin_shower
