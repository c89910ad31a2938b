// The ads manager's record in the save store, over the whole scene on the house network: a
// store from before (its record in the preferences, the mandatory file holding only the game's
// own record) keeps its values, moved into the store once; a rewarded video writes the file
// with the previous one as its backup; a completed offer of the offer wall raises the credits.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "flow/flow_fixture.h"
#include "framework/save/save_file.h"
#include "framework/save/save_game_manager.h"
#include "framework/save/save_store_writer.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/house_source.h"
#include "ui/ad_view.h"
#include "ui/ui_controller.h"

namespace {

using framework::SaveGameManager;

constexpr const char* kEarlierRecord =
    R"({"RewardAdsViewed":7,"UseInterstitialForReward":false,)"
    R"("TotalOfferwallCreditRewarded":{"_keys":["Credits"],"_values":[30]}})";

class AdsRecordTest : public FlowTest {
 protected:
  void TearDown() override {
    h.reset();  // the scene goes while the store it writes to is still there
    context_.reset();
    FlowTest::TearDown();
  }
  std::filesystem::path mainFile() const {
    return h->dataDir() / SaveGameManager::MANDATORY_SAVE_NAME;
  }
  std::filesystem::path backupFile() const {
    return h->dataDir() / (std::string("_") + SaveGameManager::MANDATORY_SAVE_NAME);
  }
  std::string key() const {
    engine::current().device.setDataDir(h->dataDir());
    return engine::current().device.uniqueIdentifier();
  }
  // The records of a store file, by name.
  nlohmann::json records(const std::filesystem::path& file) const {
    std::optional<std::string> bytes = engine::readFile(file);
    if (!bytes) return {};
    framework::scrambleBytes(*bytes, key());
    nlohmann::json out = nlohmann::json::object();
    if (auto decoded = framework::decodeRecords(*bytes))
      for (const auto& [name, text] : *decoded) out[name] = nlohmann::json::parse(text);
    return out;
  }
  // What an earlier version left: the mandatory file with the game's own record only.
  void writeEarlierStore(const framework::SaveRecords& saved) {
    std::string bytes = framework::encodeRecords(saved);
    framework::scrambleBytes(bytes, key());
    std::string error;
    ASSERT_TRUE(framework::writeFileAtomically(mainFile(), bytes, nullptr, error)) << error;
  }
  // A start-up as the game makes it: the store opened, the scene built (the ad layer registers
  // its record), attached, then loaded.
  void startUp() {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    pointAt(0, 2, 0, 3);
    context_ = std::make_unique<GameContext>();
    SaveGameManager& saves = context_->openSaveStore(h->dataDir());
    h->load([&](engine::View& scene) {
      scene.addComponent<framework::SaveStoreWriter>()->store = &saves;
      scene::GameSceneOptions options;
      options.ads->lockstep = true;
      game = scene::BuildGameScene(scene, h->app().canvasSize().y, std::move(options));
    });
    saves.Load(true, true, true);
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    h->runFrames(2);
  }
  GameAds* ads() const { return game.ads.ads; }

  std::unique_ptr<GameContext> context_;
};

TEST_F(AdsRecordTest, AStoreFromBeforeKeepsItsAdsValuesMovedIntoTheStoreOnce) {
  writeEarlierStore({{"GameDataSave", "{}"}});
  prefs().setString(GameAds::kLegacyPrefsKey, kEarlierRecord);
  startUp();
  EXPECT_EQ(ads()->GetRewardAdsViewNumber(), 7);
  EXPECT_EQ(ads()->OfferwallCredits("Credits"), 30);
  const nlohmann::json stored = records(mainFile());
  ASSERT_TRUE(stored.contains("ads")) << stored.dump();
  EXPECT_EQ(stored["ads"], nlohmann::json::parse(kEarlierRecord));
  EXPECT_EQ(stored["GameDataSave"], nlohmann::json::object());
  // The old preference is left in place, but the store's record is the one read.
  EXPECT_EQ(prefs().getString(GameAds::kLegacyPrefsKey), kEarlierRecord);
}

TEST_F(AdsRecordTest, TheStoresRecordWinsOverTheEarlierPreference) {
  writeEarlierStore({{"GameDataSave", "{}"}, {"ads", R"({"RewardAdsViewed":9})"}});
  prefs().setString(GameAds::kLegacyPrefsKey, kEarlierRecord);
  startUp();
  EXPECT_EQ(ads()->GetRewardAdsViewNumber(), 9);
  EXPECT_EQ(ads()->OfferwallCredits("Credits"), 0);
}

TEST_F(AdsRecordTest, APaidVideoWritesTheFileAndKeepsThePreviousOneAsItsBackup) {
  startUp();
  ASSERT_TRUE(std::filesystem::exists(mainFile()));  // a fresh record is written at once
  EXPECT_EQ(records(mainFile())["ads"]["RewardAdsViewed"], 0);
  EXPECT_FALSE(std::filesystem::exists(backupFile()));
  ASSERT_TRUE(h->runUntil([this] { return ads()->IsRewardAvailable("", "", true); }, 10));
  int paid = 0;
  GameAds::ShowReward([&] { ++paid; }, "PopupWatchVideo", "coin");
  AdView* view = game.ads.view;
  ASSERT_TRUE(h->runUntil([view] { return view->CloseAvailable(); }, 3));
  ads()->Network()->advance(sdk::ads::HouseSource::kRewardedSeconds);
  h->runFrames(2);
  h->tap(view->btnClose);
  ASSERT_TRUE(h->runUntil([&] { return paid == 1; }, 3));
  h->runFrames(2);
  EXPECT_EQ(records(mainFile())["ads"]["RewardAdsViewed"], 1);
  EXPECT_EQ(records(backupFile())["ads"]["RewardAdsViewed"], 0);
}

TEST_F(AdsRecordTest, ACompletedOfferOfTheOfferWallRaisesTheCredits) {
  startUp();
  ASSERT_TRUE(h->runUntil([this] { return ads()->IsOfferWallAvailable("", ""); }, 10));
  ads()->ShowOfferWall("MainScreen", "");
  AdView* view = game.ads.view;
  ASSERT_TRUE(h->runUntil([view] { return view->IsShowing() && view->CloseAvailable(); }, 3));
  EXPECT_TRUE(GameAds::IsFullShowing());  // the game below takes no input meanwhile
  ASSERT_GE(view->offerRows.size(), 2u);
  EXPECT_EQ(view->offerRows[0].label->text(), "+20");
  h->tap(view->offerRows[0].button);
  h->tap(view->offerRows[0].button);  // once a showing
  ASSERT_TRUE(h->runUntil([this] { return ads()->OfferwallCredits("Credits") > 0; }, 2));
  h->runFrames(2);
  EXPECT_EQ(ads()->OfferwallCredits("Credits"), 20);
  EXPECT_EQ(view->offerRows[0].label->text(), "Done");
  EXPECT_EQ(records(mainFile())["ads"]["TotalOfferwallCreditRewarded"]["_values"],
            nlohmann::json({20}));
  h->tap(view->btnClose);
  ASSERT_TRUE(h->runUntil([view] { return !view->IsShowing() && !GameAds::IsFullShowing(); }, 3));
  // Ready again at once, with its offers to take afresh.
  EXPECT_TRUE(ads()->IsOfferWallAvailable("", ""));
}

}  // namespace
