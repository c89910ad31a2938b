/*
 * Looks up entry points by module and symbol name: two that have to resolve, then one in a module
 * that does not exist. The failing case catches the engine's log in a temporary sink to see what a
 * lookup reports.
 */
#include "engine/sdl/module_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/sdl/modules/net_transport.h"
#include "engine/sdl/modules/sound_module.h"

namespace {

struct ModuleLog {
  std::vector<std::string> lines;
  ModuleLog() {
    engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  // The sink holds a pointer to this object, so it is cleared here, before lines is destroyed.
  ~ModuleLog() { engine::log::setSink(nullptr); }
};

TEST(ModuleLoader, FindsTheBuiltModulesEntryPoints) {
  EXPECT_NE(engine::moduleEntry(engine::net::kNetModuleName, engine::net::kMakeTransportSymbol,
                                "offline"),
            nullptr);
  EXPECT_NE(
      engine::moduleEntry(engine::sound::kSoundModuleName, engine::sound::kOpenSymbol, "silent"),
      nullptr);
}

TEST(ModuleLoader, AMissingModuleOrSymbolIsOneLogLineAndNull) {
  ModuleLog log;
  EXPECT_EQ(engine::moduleEntry("crosswheel-absent.so", "entry", "the game goes without"), nullptr);
  EXPECT_EQ(engine::moduleEntry("crosswheel-absent.so", "entry", "the game goes without"), nullptr);
  // Two failed lookups leave one line: the repeat still gives null but is not logged again.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no module crosswheel-absent.so"), std::string::npos);
  EXPECT_NE(log.lines[0].find("the game goes without"), std::string::npos);
}

}  // namespace
