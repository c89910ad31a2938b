// The settings file, and the same settings written back and read again.
#include <cstdint>
#include <string_view>

#include "engine/log.h"
#include "engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const engine::Settings first =
      engine::Settings::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const engine::Settings again = engine::Settings::parse(first.toJson());
  if (again.toJson() != first.toJson()) __builtin_trap();  // a round trip must be exact
  return 0;
}
