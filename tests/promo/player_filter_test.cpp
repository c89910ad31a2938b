// The start gate: the locale table, when the geolocation service may be asked, and its
// answers (a failure or garbage never restricts).
#include "framework/promo/player_filter.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/behaviour.h"
#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "promo/promo_server.h"

namespace {

using framework::PlayerFilter;
using framework::StartDecision;

// Either half of the locale can restrict: zh as the language, whatever the region, or CN or ZH as
// the region under another language. Case does not matter, as ZH_sg shows. Hong Kong restricts
// only through the language, so zh_HK is held back and yue_HK is not.
TEST(PlayerFilterRules, TheLocaleTable) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {"zh_CN.UTF-8", true}, {"zh_TW.UTF-8", true}, {"zh_HK", true},        {"zh", true},
      {"en_CN.UTF-8", true}, {"ZH_sg", true},       {"en_US.UTF-8", false}, {"de_DE@euro", false},
      {"pt_BR", false},      {"C", false},          {"POSIX", false},       {"", false},
      {"garbage!!", false},  {"yue_HK", false},     {"en_ZH", true},
  };
  PlayerFilter filter;
  for (const auto& [locale, restricted] : cases)
    EXPECT_EQ(filter.IsRestrictedLocale(engine::parseLocale(locale)), restricted) << locale;
}

// Only a complete JSON object with a text country_code can restrict, in either case. A number, an
// array, a body cut before its closing brace and bytes that are not UTF-8 must all come back as
// false rather than as an error.
TEST(PlayerFilterRules, GeolocationAnswers) {
  const std::vector<std::pair<const char*, bool>> cases = {
      {R"({"country_code":"CN"})", true},
      {R"({"ip":"1.2.3.4","country_code":"cn","city":"x"})", true},
      {R"({"country_code":"US"})", false},
      {R"({"country_code":null})", false},
      {R"({"country_code":86})", false},
      {R"({"country":"CN"})", false},
      {R"(["country_code","CN"])", false},
      {"CN", false},
      {"", false},
      {"<html>rate limited</html>", false},
      {R"({"country_code":"CN")", false},
      {"\xff\xfe{", false},
  };
  PlayerFilter filter;
  for (const auto& [body, restricted] : cases)
    EXPECT_EQ(filter.IsRestrictedAnswer(body), restricted) << body;
}

// The first argument is the accepted notice, the second the network. Each condition is taken away
// while the others hold, so each is shown to block the question alone. With no regions left in
// RestrictRegionsByIP, no answer could restrict.
TEST(PlayerFilterRules, TheServiceIsAskedOnlyAfterTheNoticeWithAnAddressAndANetwork) {
  PlayerFilter filter;
  EXPECT_FALSE(filter.ShouldAskGeolocation(true, true));  // no address
  filter.IPSite = "https://geo.example/json";
  EXPECT_TRUE(filter.ShouldAskGeolocation(true, true));
  EXPECT_FALSE(filter.ShouldAskGeolocation(false, true));  // first start: the locale alone
  EXPECT_FALSE(filter.ShouldAskGeolocation(true, false));
  filter.RestrictRegionsByIP.clear();
  EXPECT_FALSE(filter.ShouldAskGeolocation(true, true));
}

class PlayerFilterGate : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setSink([](engine::log::Level, std::string_view) {});
    server_.file("/cn", R"({"country_code":"CN"})");
    server_.file("/us", R"({"country_code":"US"})");
    server_.file("/garbage", "{{{ not json");
    server_.file("/error", R"({"country_code":"CN"})", 500);
    server_.start();
  }
  void TearDown() override {
    // The client stops before the server it talks to, and callbacks still queued run before the
    // silent log sink is taken away.
    http_.shutdown();
    server_.stop();
    engine::current().dispatcher.runPending();
    engine::log::setSink(nullptr);
  }
  // Runs the gate in the first scene's component and returns its decision.
  std::optional<StartDecision> decide(const std::string& site, const char* locale,
                                      bool noticeAccepted) {
    filter_.IPSite = site;
    // The callback writes to this local by reference, so the wait below must see it set before
    // returning. If the wait runs out, the empty optional matches no expected decision and the
    // caller's check fails too.
    std::optional<StartDecision> decision;
    host_->startRoutine(filter_.Decide(http_, engine::parseLocale(locale), noticeAccepted, true,
                                       [&decision](StartDecision d) { decision = d; }));
    EXPECT_TRUE(promotest::runUntil(h_, [&] { return decision.has_value(); }));
    return decision;
  }

  promotest::LoopbackServer server_;
  engine::HttpClient http_{1};
  PlayerFilter filter_;
  engine::Behaviour* host_ = nullptr;
  test::Harness h_{[this](engine::View& scene) {
    host_ = scene.addChild("Gate")->addComponent<engine::Behaviour>();
  }};
};

TEST_F(PlayerFilterGate, DecidesOnLocaleThenOnTheReportedCountry) {
  EXPECT_EQ(decide(server_.url("/cn"), "en_US.UTF-8", true), StartDecision::Restricted);
  EXPECT_EQ(decide(server_.url("/us"), "en_US.UTF-8", true), StartDecision::Play);
  EXPECT_EQ(decide(server_.url("/garbage"), "en_US.UTF-8", true), StartDecision::Play);
  // The body served here names CN, yet the status is 500: a failed request must not restrict,
  // whatever its body says.
  EXPECT_EQ(decide(server_.url("/error"), "en_US.UTF-8", true), StartDecision::Play);
  EXPECT_EQ(decide("http://127.0.0.1:1/refused", "en_US.UTF-8", true), StartDecision::Play);
  EXPECT_EQ(decide("file:///etc/hostname", "en_US.UTF-8", true), StartDecision::Play);
  // The next two addresses contradict the expected decisions: asking /cn would restrict and asking
  // /us would let the player in. A wrong question therefore shows in the decision as well as in
  // the hit counts.
  const int askedSoFar = server_.hits("/cn");
  // Before the privacy notice, and for a restricted locale, nobody is asked.
  EXPECT_EQ(decide(server_.url("/cn"), "en_US.UTF-8", false), StartDecision::Play);
  EXPECT_EQ(decide(server_.url("/us"), "zh_CN.UTF-8", true), StartDecision::Restricted);
  EXPECT_EQ(server_.hits("/cn"), askedSoFar);
  EXPECT_EQ(server_.hits("/us"), 1);
}

}  // namespace
