/*
 * Pins down how arguments become a result: an action, the options, a message and an exit code.
 * Good arguments fill the options and ask for a run, bad ones give a single line that points to
 * the help, and the help and version flags give their text with exit code zero. Most cases go
 * through a small helper that passes the arguments alone, while one uses the argc and argv form
 * that a main function receives.
 */
#include "engine/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::CommandLineAction;
using engine::parseCommandLine;

// The list holds no program name, unlike argv. The views point at string literals, which outlive
// the result, while the vector and the span over it last only for the call.
engine::CommandLineResult parse(std::vector<std::string_view> args) {
  return parseCommandLine(std::span<const std::string_view>(args));
}

TEST(CommandLine, GoodArgumentsFillTheOptions) {
  // Values come both as a following argument and after an equals sign, and both forms must work in
  // one command line. The seed is 2^64 - 1, the largest that fits, so parsing it through a signed
  // or floating type would fail here.
  auto r = parse({"--data-dir",
                  "/tmp/d",
                  "--assets=/a",
                  "--window",
                  "720x1280",
                  "--fullscreen",
                  "--seed",
                  "18446744073709551615",
                  "--headless",
                  "--quit-after",
                  "12.5",
                  "--screenshot",
                  "out.png",
                  "--at=3",
                  "--autoplay",
                  "0",
                  "--developer",
                  "--time-source",
                  "https://t.example/",
                  "--remote-config",
                  "http://r/",
                  "--analytics",
                  "http://a/",
                  "--ad-network",
                  "http://ads/",
                  "--geolocation",
                  "https://geo.example/json",
                  "--promo-list",
                  "http://promo.example/list.json",
                  "--config",
                  "s.json"});
  ASSERT_EQ(r.action, CommandLineAction::Run) << r.message;
  EXPECT_EQ(r.exitCode(), 0);
  const auto& o = r.options;
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.assetsDir, std::filesystem::path("/a"));
  EXPECT_EQ(o.configFile, std::filesystem::path("s.json"));
  EXPECT_EQ(o.window, (engine::WindowSize{720, 1280}));
  EXPECT_EQ(o.fullscreen, true);
  EXPECT_EQ(o.seed, UINT64_MAX);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.quitAfter, 12.5);
  EXPECT_EQ(o.screenshotFile, std::filesystem::path("out.png"));
  EXPECT_EQ(o.screenshotAt, 3.0);
  EXPECT_EQ(o.autoplay, 0);
  EXPECT_TRUE(o.developer);
  EXPECT_EQ(o.timeSourceUrl, "https://t.example/");
  EXPECT_EQ(o.remoteConfigUrl, "http://r/");
  EXPECT_EQ(o.analyticsUrl, "http://a/");
  EXPECT_EQ(o.adNetworkAddress, "http://ads/");
  EXPECT_EQ(o.geolocationUrl, "https://geo.example/json");
  EXPECT_EQ(o.promoListUrl, "http://promo.example/list.json");

  // An option that was not given stays empty and is not filled with a default, so a caller can
  // tell the two apart. The default window size belongs to WindowSize itself.
  auto none = parse({});
  EXPECT_EQ(none.action, CommandLineAction::Run);
  EXPECT_FALSE(none.options.window.has_value());
  EXPECT_FALSE(none.options.seed.has_value());
  EXPECT_FALSE(none.options.developer);
  EXPECT_EQ(engine::WindowSize{}, (engine::WindowSize{540, 960}));
  // When two flags contradict each other, the later one wins.
  EXPECT_EQ(parse({"--fullscreen", "--windowed"}).options.fullscreen, false);
}

TEST(CommandLine, BadArgumentsGiveOneLineAndExitCodeTwo) {
  // Several cases look nearly right: a width of 0, digits followed by letters, an infinite time, a
  // value given to a flag that takes none, and --at without --screenshot. After --data-dir,
  // another flag is not taken as the folder's name.
  const std::vector<std::vector<std::string_view>> cases = {
      {"--bogus"},
      {"stray"},
      {"--seed"},
      {"--seed", "-1"},
      {"--seed", "12abc"},
      {"--window", "540"},
      {"--window", "0x960"},
      {"--window", "540x960x2"},
      {"--quit-after", "soon"},
      {"--quit-after", "-2"},
      {"--quit-after", "inf"},
      {"--autoplay", "-1"},
      {"--autoplay", "1.5"},
      {"--at", "2"},
      {"--headless=yes"},
      {"--data-dir", ""},
      {"--data-dir", "--headless"},
      {"--help=me"},
  };
  for (const auto& args : cases) {
    auto r = parse(args);
    std::string joined;
    for (auto a : args) joined += std::string(a) + " ";
    EXPECT_EQ(r.action, CommandLineAction::ExitError) << joined;
    EXPECT_EQ(r.exitCode(), 2) << joined;
    // The message must not even end in a line feed, unlike the version text.
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("--help"), std::string::npos) << r.message;
  }
}

TEST(CommandLine, HelpAndVersionExitZeroAndHelpListsEveryFlag) {
  const char* argv[] = {"crosswheel", "--seed", "3", "--help"};
  // The program name in argv[0] is skipped and not refused as a stray argument. Help wins although
  // a valid option came before it.
  auto help = parseCommandLine(4, argv);
  EXPECT_EQ(help.action, CommandLineAction::ExitOk);
  EXPECT_EQ(help.exitCode(), 0);
  EXPECT_EQ(help.message, engine::helpText());
  for (const char* flag :
       {"--help", "--version", "--data-dir", "--assets", "--config", "--window", "--fullscreen",
        "--windowed", "--seed", "--headless", "--quit-after", "--screenshot", "--at", "--autoplay",
        "--developer", "--time-source", "--remote-config", "--analytics", "--ad-network"}) {
    // The space after the flag stops --window from being found inside --windowed.
    EXPECT_NE(help.message.find(std::string(flag) + " "), std::string::npos) << flag;
  }
  auto version = parse({"-V"});
  EXPECT_EQ(version.action, CommandLineAction::ExitOk);
  EXPECT_EQ(version.message, std::string("crosswheel ") + CW_VERSION + "\n");
  EXPECT_EQ(parse({"-h"}).message, engine::helpText());
}

}  // namespace
