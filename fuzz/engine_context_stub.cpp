// The readers under fuzz reach the preference store and the resources through their own
// objects, never through the engine's current context; the context itself (with its HTTP
// client and scene registry) is not part of this build, so asking for it is a fault.
#include <cstdio>
#include <cstdlib>

#include "engine/engine_context.h"

namespace engine {

EngineContext& engine::current() {
  std::fputs("fuzz: the engine context is not part of the fuzz build\n", stderr);
  std::abort();
}

}  // namespace engine
