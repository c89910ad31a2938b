// The bot's run as the analytics see it: every level's start and end in the events file with
// the level's index and its shown number, and each event delivered to a collector exactly once.
// And the settings popup's statistics switch, by pointer and by key.
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "analytics/analytics_fixture.h"
#include "flow_fixture.h"
#include "game/game_context.h"
#include "game/game_services.h"
#include "ui/ui_controller.h"

namespace {

class AnalyticsFlowTest : public FlowTest {
 protected:
  GameContext context_;  // this test's own game, so its services go with it
};

TEST_F(AnalyticsFlowTest, AnAutoplayRecordsEveryLevelInTheFileAndAtTheCollectorOnce) {
  analyticstest::Collector collector;
  GameServicesSetup setup;
  setup.tracking.folder = h->tempDir() / "analytics";
  setup.tracking.eventsUrl = collector.url();
  context_.StartServices(setup);

  Autoplay::Options bot;
  bot.levels = 5;  // across the end of the first member: shown 4 is the next member's index 0
  bot.quitWhenDone = false;
  boot(bot);
  ASSERT_TRUE(h->runUntil([this] { return game.autoplay->finished(); }, 300));
  ASSERT_EQ(game.autoplay->exitCode(), 0) << game.autoplay->resultLine();
  ASSERT_TRUE(context_.services().FlushEvents(std::chrono::seconds(10)));

  // shown level -> the index "level" its PLAY and END carried
  std::map<int64_t, int64_t> plays, ends;
  std::vector<std::string> fileIds;
  for (const auto& line : analyticstest::readLines(setup.tracking.folder / "events.jsonl")) {
    const auto event = nlohmann::json::parse(line);
    fileIds.push_back(event["id"]);
    const std::string name = event["name"];
    if (name != "PLAY" && name != "END") continue;
    const auto& params = event["params"];
    ASSERT_EQ(params["level_show"]["kind"], "int") << line;
    auto& seen = name == "PLAY" ? plays : ends;
    seen[params["level_show"]["value"].get<int64_t>()] = params["level"]["value"].get<int64_t>();
  }
  const std::map<int64_t, int64_t> expected{{1, 0}, {2, 1}, {3, 2}, {4, 0}, {5, 1}};
  EXPECT_EQ(plays, expected);
  EXPECT_EQ(ends, expected);

  const std::vector<std::string> received = collector.ids();
  EXPECT_EQ(std::set<std::string>(received.begin(), received.end()).size(), received.size());
  EXPECT_EQ(std::multiset<std::string>(received.begin(), received.end()),
            std::multiset<std::string>(fileIds.begin(), fileIds.end()));
}

TEST_F(AnalyticsFlowTest, TheSettingsSwitchTurnsStatisticsOffAndOnAndKeepsTheChoice) {
  std::vector<bool> saved;
  GameServicesSetup setup;
  setup.tracking.folder = h->tempDir() / "analytics";
  setup.saveAnalyticsEnabled = [&](bool on) { saved.push_back(on); };
  context_.StartServices(setup);
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  h->runFor(1.2);

  h->tap(game.ui->btnSetting);
  h->runFor(0.6);
  engine::View* row = game.ui->popupSetting->find("Panel/Analytics");
  ASSERT_NE(row, nullptr);
  engine::View* on = row->find("Toggle/On");
  engine::View* off = row->find("Toggle/Off");
  EXPECT_TRUE(on->activeInHierarchy());
  EXPECT_FALSE(off->activeInHierarchy());

  h->tap(row);
  EXPECT_FALSE(context_.tracking().Enabled());
  EXPECT_TRUE(context_.tracking().Analytics.empty());
  EXPECT_TRUE(off->activeInHierarchy());
  EXPECT_FALSE(on->activeInHierarchy());
  h->typeText("a");
  EXPECT_TRUE(context_.tracking().Enabled());
  EXPECT_TRUE(on->activeInHierarchy());
  EXPECT_EQ(saved, (std::vector<bool>{false, true}));

  // With the popup closed the letter is the game's again.
  h->pressKey(engine::Key::Escape);
  h->runFor(0.9);
  h->typeText("a");
  EXPECT_TRUE(context_.tracking().Enabled());
  EXPECT_EQ(saved.size(), 2u);
}

}  // namespace
