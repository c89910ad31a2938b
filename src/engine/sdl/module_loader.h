#pragma once
// The desktop game keeps the heavy libraries it needs only sometimes (sound, the network,
// video) in modules of its own that it loads on first use, so a start maps none of them. A
// module sits beside the program in a build tree and in <libdir>/crosswheel when installed.
#include <string>

namespace engine {

// The entry point `symbol` of module `fileName` (e.g. "crosswheel-net.so"), loaded once per
// module; nullptr, with one error line in the log naming what was tried and `missing` (what the
// game goes without), when no module can be loaded. Safe from any thread.
void* moduleEntry(const std::string& fileName, const char* symbol, const char* missing);

}  // namespace engine
