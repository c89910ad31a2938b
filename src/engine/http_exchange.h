#pragma once
// One blocking HTTP exchange through the network module (engine/sdl/modules/net_transport.h),
// loaded with the first request; without the module every exchange fails with an error and the
// game plays offline. For worker threads only.
#include <atomic>

#include "engine/sdl/modules/net_transport.h"

namespace engine {

net::Answer httpExchange(const net::Request& request, const std::atomic<bool>& abort);

}  // namespace engine
