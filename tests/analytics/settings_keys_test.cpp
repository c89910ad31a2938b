// The analytics settings: the switch and the attribution account are read from the settings
// file, kept when it is written back, and a value of the wrong kind leaves the default.
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "engine/settings.h"

namespace {

class SettingsKeysTest : public analyticstest::AnalyticsFixture {};

TEST_F(SettingsKeysTest, TheSwitchAndTheAttributionAccountRoundTrip) {
  const auto s = engine::Settings::parse(
      R"({"analyticsEnabled": false, "attributionDevKey": "k", "attributionAppId": "org.a"})");
  EXPECT_FALSE(s.analyticsEnabled);
  EXPECT_EQ(s.attributionDevKey, "k");
  EXPECT_EQ(s.attributionAppId, "org.a");
  const auto again = engine::Settings::parse(s.toJson());
  EXPECT_FALSE(again.analyticsEnabled);
  EXPECT_EQ(again.attributionDevKey, "k");
  EXPECT_EQ(again.attributionAppId, "org.a");

  const auto defaults = engine::Settings::parse(R"({"analyticsEnabled": "no"})");
  EXPECT_TRUE(defaults.analyticsEnabled);
  EXPECT_TRUE(defaults.attributionDevKey.empty());
  EXPECT_EQ(loggedCount("'analyticsEnabled' should be true or false"), 1);
  // An unset account stays out of the written file.
  EXPECT_EQ(defaults.toJson().find("attribution"), std::string::npos);
}

}  // namespace
