// The stored values: any bytes as the store's database file (a damaged or hand-edited store),
// then the check of every stored number, the reads the game makes and one step of writes.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "game/stored_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    return std::filesystem::temp_directory_path() / ("cw-fuzz-store-" + std::to_string(::getpid()));
  }();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  std::ofstream(dir / "prefs.sqlite3", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::PrefsStore store;
  store.open(dir);
  mendStoredRanges(store);
  for (const char* key : {"Coin", "Brilliance", "IdGroup", "MapPlaying", "LevelShow", "MaxLevel"}) {
    (void)store.getInt(key, 0);
    (void)store.getString(key, "");
  }
  store.step([&] {
    store.addInt("Coin", 100);
    store.setString("MapPlaying", "NEW,");
    store.deleteKey("LevelShow");
  });
  store.close();
  return 0;
}
