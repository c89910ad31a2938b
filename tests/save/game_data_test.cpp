// The game's own record in the save store of this device, through the real files: the
// context opens the store in the data folder with "GameDataSave" first, a later record
// ("ads") follows it, and a save reads back on the next start.
#include "game/game_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/resources.h"
#include "framework/save/save_file.h"
#include "game/game_context.h"
#include "save/save_fixture.h"
#include "support/fresh_game.h"

namespace {

using framework::SaveGameManager;

class GameDataStore : public savetest::SaveFixture {
 protected:
  // What a start-up does: open, let the ads record follow the game's, load.
  SaveGameManager& startUp(GameContext& game, savetest::Record& ads) {
    SaveGameManager& saves = game.openSaveStore(dir_.path());
    saves.RegisterMandatoryData("ads", &ads);
    saves.Load(true, true, true);
    return saves;
  }
  nlohmann::json decodedMainFile() const {
    std::string bytes = read(mainFile());
    framework::scrambleBytes(bytes, engine::current().device.uniqueIdentifier());
    return nlohmann::json::parse(bytes, nullptr, false);
  }
};

TEST_F(GameDataStore, ASaveReadsBackOnTheNextStartInRegistrationOrder) {
  {
    test::FreshGame fresh;
    savetest::Record ads(R"({"adsRemoved":1})");
    startUp(fresh.game, ads);
    EXPECT_EQ(GameContext::current().gameData(), fresh.game.gameData());
    GameContext::current().gameData()->Save();
    EXPECT_FALSE(GameContext::current().gameData()->DataChanged);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "device_id"));
    const nlohmann::json doc = decodedMainFile();
    ASSERT_TRUE(doc.is_object()) << read(mainFile());
    EXPECT_EQ(doc["_keys"], nlohmann::json({"GameDataSave", "ads"}));
    EXPECT_EQ(doc["_values"], nlohmann::json({"{}", R"({"adsRemoved":1})"}));
  }
  test::FreshGame later;
  savetest::Record ads;
  startUp(later.game, ads);
  EXPECT_EQ(ads.received, R"({"adsRemoved":1})");
}

TEST_F(GameDataStore, AnotherDeviceIdentifierKeepsTheOldFileAsideAndStartsFresh) {
  {
    test::FreshGame fresh;
    savetest::Record ads(R"({"adsRemoved":1})");
    startUp(fresh.game, ads);
    GameContext::current().gameData()->Save();
  }
  const std::string written = read(mainFile());
  write(dir_.path() / "device_id", engine::DeviceInfo::newUuid());
  test::FreshGame later;
  savetest::Record ads(R"({"adsRemoved":0})");
  startUp(later.game, ads);
  EXPECT_EQ(ads.received, "");
  // The next save writes a fresh file and never touches the one set aside.
  GameContext::current().gameData()->Save();
  const std::filesystem::path aside = mainFile().string() + ".unreadable";
  EXPECT_EQ(read(aside), written);
  EXPECT_EQ(decodedMainFile()["_values"][1], R"({"adsRemoved":0})");
}

}  // namespace
