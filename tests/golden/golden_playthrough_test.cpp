// The golden playthrough: the bot plays a fixed number of levels with a fixed seed over the
// frozen catalogue of tests/fixtures/golden, through the real screens and input path, on a
// fixed day whose daily puzzle the bot plays once it has reached level 12. A hash
// of every stored key and of the board as it is left must equal the recorded value, so a
// change of behaviour anywhere (a rule, a timing, a draw of the generator) shows up here.
//
// When a change of behaviour is meant, run this test, check that the new behaviour is the one
// wanted, and record the hash it prints.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "board/cell.h"
#include "board/map_manager.h"
#include "daily/day_clock.h"
#include "engine/audio.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "game/game_context.h"
#include "scene/game_scene.h"
#include "support/fixture_content.h"
#include "support/harness.h"

namespace {

constexpr int kLevels = 55;  // past level 49, so every booster has been used
constexpr uint64_t kSeed = 7;
// 15 June 2026, noon universal time, on a device in that zone.
const std::chrono::sys_seconds kDay =
    std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12};
constexpr uint64_t kRecordedHash = 0x48e74482ef82b094ull;

// FNV-1a over everything fed to it, each piece closed by a separator.
class Fnv1a {
 public:
  void add(std::string_view text) {
    for (unsigned char c : text) mix(c);
    mix(0x1f);
  }
  void add(int64_t value) { add(std::to_string(value)); }
  uint64_t value() const { return hash_; }

 private:
  void mix(unsigned char c) {
    hash_ ^= c;
    hash_ *= 0x100000001b3ull;
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Every row of the prefs table in key order, read from the database file as it was committed.
std::string storedRows(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "<cannot open " + file.string() + ">";
  }
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs ORDER BY key", -1, &rows,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int column = 0; column < 3; ++column) {
        const unsigned char* text = sqlite3_column_text(rows, column);
        out += text ? reinterpret_cast<const char*>(text) : "<null>";
        out += column < 2 ? '\t' : '\n';
      }
    }
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return out;
}

void addBoard(Fnv1a& hash, const MapManager& board) {
  for (int v : {board.groupLv, board.idgroup, board.lv, board.levelShow,
                board.play().answersFound(), board.play().brilliance(), board.numBonus,
                board.groupDone, board.memberDone, board.levelDone})
    hash.add(v);
  for (const InfoWord& w : board.play().answers()) {
    hash.add(w.word + " " + w.direct + " " + std::to_string(w.x) + "," + std::to_string(w.y) +
             (w.isCheck ? " found" : " hidden"));
  }
  for (const std::string& w : board.play().bonusWords()) hash.add(w);
  for (const Cell* c : board.lstCellAll) {
    hash.add(std::string(c->isAnswer ? "a" : "-") + (c->isCheck() ? "c" : "-") +
             (c->isCoin ? "$" : "-") + (c->txtChar ? c->txtChar->text() : std::string("?")));
  }
}

TEST(GoldenPlaythrough, FixedLevelsWithAFixedSeedEndInTheRecordedState) {
  engine::EngineContext engine;  // a fresh engine and game, thrown away at the end
  GameContext game;
  test::FixtureContent content("golden");
  ASSERT_FALSE(content.fault()) << *content.fault();
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  auto h = std::make_unique<test::Harness>(test::Harness::SceneBuilder{}, kSeed);

  scene::GameScene built;
  Autoplay::Options bot;
  bot.levels = kLevels;
  bot.quitWhenDone = false;
  h->load([&](engine::View& scene) {
    scene::GameSceneOptions options;
    options.autoplay = bot;
    options.clock = std::make_shared<daily::ManualClock>(kDay);
    options.dailyGift = true;
    // The ad layer keeps some of its times in wall-clock seconds (safe time, show time-out), so
    // how many ads a run sees depends on the machine's speed; the ads have tests of their own.
    options.ads.reset();
    built = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
  });
  ASSERT_TRUE(h->runUntil([&] { return built.autoplay->finished(); }, kLevels * 120.0));
  ASSERT_EQ(built.autoplay->exitCode(), 0) << built.autoplay->resultLine();

  const std::string resultLine = built.autoplay->resultLine();
  const std::string rows = storedRows(engine::current().prefs.file());
  Fnv1a hash;
  hash.add(resultLine);
  hash.add(rows);
  addBoard(hash, *built.board);
  h.reset();
  engine::log::setSink(nullptr);

  char printed[32];
  std::snprintf(printed, sizeof printed, "0x%016" PRIx64 "ull", hash.value());
  EXPECT_EQ(hash.value(), kRecordedHash)
      << "the playthrough ended differently; its hash is " << printed << "\n"
      << resultLine << "\n"
      << rows;
}

}  // namespace
