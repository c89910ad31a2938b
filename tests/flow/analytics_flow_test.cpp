// The bot's run as the analytics see it: every level's start and end in the events file with
// the level's index and its shown number, and each event delivered to a collector exactly once.
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "analytics/analytics_fixture.h"
#include "flow_fixture.h"
#include "framework/game/game_services.h"
#include "game/game_context.h"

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

}  // namespace
