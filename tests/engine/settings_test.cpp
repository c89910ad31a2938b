/*
 * Checks how settings are read from JSON, combined with command-line options and written back to
 * disk. Settings::parse() turns text into values, and load() does the same for a file; a bad value
 * costs a warning and leaves its default in place. loadSettings() then lays the options over the
 * file's values. In the other direction, save() writes a whole settings file, while saveSwitch()
 * changes one key and keeps the rest. The tests count warnings through the shared log sink, and
 * those that touch files work in a temporary folder.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "temp_dir.h"

namespace {

using engine::Settings;

// Counts messages at Warning level for as long as it lives, by taking over the log sink. Use one
// at a time: the destructor sets the sink to null and does not restore an earlier one.
struct WarningCount {
  int count = 0;
  WarningCount() {
    engine::log::setSink([this](engine::log::Level level, std::string_view) {
      count += level == engine::log::Level::Warning ? 1 : 0;
    });
  }
  // The sink's lambda holds this object's address, so it must be removed before the object goes
  // away.
  ~WarningCount() { engine::log::setSink(nullptr); }
};

TEST(Settings, AFileSetsWhatItNamesAndIgnoresUnknownKeys) {
  WarningCount warnings;
  const Settings s = Settings::parse(R"({
    "timeSourceUrl": "https://time.example/", "remoteConfigUrl": "https://rc.example/c.json",
    "analyticsUrl": "https://a.example/", "adNetworkAddress": "http://127.0.0.1:9000",
    "geolocationUrl": "https://geo.example/json", "promoListUrl": "https://promo.example/l",
    "dataDir": "/srv/cw", "windowWidth": 720, "windowHeight": 1280, "fullscreen": true,
    "uiScale": 1.25, "developerMode": true, "adsEnabled": false, "someday": {"x": 1}})");
  // The unknown key "someday" holds an object, and even that passes without a warning.
  EXPECT_EQ(warnings.count, 0);
  EXPECT_EQ(s.timeSourceUrl, "https://time.example/");
  EXPECT_EQ(s.remoteConfigUrl, "https://rc.example/c.json");
  EXPECT_EQ(s.analyticsUrl, "https://a.example/");
  EXPECT_EQ(s.adNetworkAddress, "http://127.0.0.1:9000");
  EXPECT_EQ(s.geolocationUrl, "https://geo.example/json");
  EXPECT_EQ(s.promoListUrl, "https://promo.example/l");
  EXPECT_EQ(s.dataDir, std::filesystem::path("/srv/cw"));
  // Two separate keys in the file fill the one window member.
  EXPECT_EQ(s.window, (engine::WindowSize{720, 1280}));
  EXPECT_TRUE(s.fullscreen);
  EXPECT_FLOAT_EQ(s.uiScale, 1.25f);
  EXPECT_TRUE(s.developerMode);
  EXPECT_FALSE(s.adsEnabled);
  // The default is true, so the false above can only have come from the file.
  EXPECT_TRUE(Settings{}.adsEnabled);
}

TEST(Settings, MalformedFilesAndBadValuesWarnAndKeepDefaults) {
  const Settings defaults;
  struct Case {
    const char* json;
    int warnings;
  };
  // Text that is not a JSON object as a whole gives one warning, and this includes valid JSON such
  // as [1, 2] or null. Inside an object every bad value warns for itself: uiScale 40, fullscreen 1
  // and developerMode "yes" make three.
  for (const Case c :
       {Case{"", 1}, Case{"{\"windowWidth\": 720", 1}, Case{"[1, 2]", 1}, Case{"null", 1},
        Case{"\xff\xfe garbage", 1}, Case{R"({"windowWidth": "wide"})", 1},
        Case{R"({"windowWidth": 5, "windowHeight": 1e9})", 2},
        Case{R"({"uiScale": 40, "fullscreen": 1, "developerMode": "yes"})", 3},
        Case{R"({"timeSourceUrl": 3})", 1}}) {
    WarningCount warnings;
    const Settings s = Settings::parse(c.json);
    EXPECT_EQ(warnings.count, c.warnings) << c.json;
    // The truncated case must not let its 720 through, although that number stands before the
    // break.
    EXPECT_EQ(s.window, defaults.window) << c.json;
    EXPECT_EQ(s.uiScale, defaults.uiScale) << c.json;
    EXPECT_FALSE(s.fullscreen) << c.json;
    EXPECT_FALSE(s.developerMode) << c.json;
    EXPECT_EQ(s.timeSourceUrl, "") << c.json;
  }
}

TEST(Settings, SavedFileLoadsBackAndFlagsOverride) {
  enginetest::TempDir dir;
  const auto file = dir.path() / "conf" / "settings.json";
  {
    WarningCount warnings;
    EXPECT_EQ(Settings::load(file).window, engine::WindowSize{});  // missing file: quiet defaults
    EXPECT_EQ(warnings.count, 0);
  }
  Settings s;
  s.timeSourceUrl = "https://time.example/";
  s.window = {600, 1000};
  s.uiScale = 1.5f;
  // The conf folder does not exist yet, so save() has to create it.
  ASSERT_TRUE(s.save(file));
  // If the file can't be read the text is empty, both searches return npos, and the order checks
  // below fail as they should.
  const std::string text = engine::readFile(file).value_or("");
  // Written in a fixed, readable order.
  EXPECT_LT(text.find("timeSourceUrl"), text.find("windowWidth"));
  EXPECT_LT(text.find("windowWidth"), text.find("developerMode"));

  // The window is set both in the file (600x1000) and here (800x1200), and the option wins. Values
  // the options leave unset, such as uiScale 1.5, come through from the file.
  engine::Options o;
  o.configFile = file;
  o.window = engine::WindowSize{800, 1200};
  o.analyticsUrl = "http://flag/";
  o.developer = true;
  const Settings merged = engine::loadSettings(o);
  EXPECT_EQ(merged.timeSourceUrl, "https://time.example/");
  EXPECT_FLOAT_EQ(merged.uiScale, 1.5f);
  EXPECT_EQ(merged.window, (engine::WindowSize{800, 1200}));
  EXPECT_EQ(merged.analyticsUrl, "http://flag/");
  EXPECT_TRUE(merged.developerMode);
  EXPECT_FALSE(merged.fullscreen);
}

TEST(Settings, AFlippedSwitchIsSavedAloneAndTheRestOfTheFileStays) {
  enginetest::TempDir dir;
  const auto file = dir.path() / "conf" / "settings.json";
  // No file yet: one is made with the switch alone.
  ASSERT_TRUE(engine::saveSwitch(file, "analyticsEnabled", false));
  EXPECT_FALSE(Settings::load(file).analyticsEnabled);

  // A file of the player's own: its other keys (known or not) and its privacy are kept.
  { std::ofstream(file) << R"({"attributionDevKey": "k3y", "myNote": [1, 2], "uiScale": 2})"; }
  // The mode is set by hand so that the check below can tell whether saving keeps it. A file
  // replaced by a newly created one would normally get its mode from the umask instead.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(engine::saveSwitch(file, "analyticsEnabled", true));
  const Settings s = Settings::load(file);
  EXPECT_TRUE(s.analyticsEnabled);
  EXPECT_EQ(s.attributionDevKey, "k3y");
  EXPECT_FLOAT_EQ(s.uiScale, 2.0f);
  // Settings has no member for myNote, so the raw text is searched for it.
  EXPECT_NE(engine::readFile(file).value_or("").find("myNote"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask drops the file type bits that stat() also puts in st_mode.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A broken file is never replaced by one that would lose what the player wrote.
  { std::ofstream(file) << "{ not json"; }
  // Created this late so that it counts the warning of the failing call alone.
  WarningCount warnings;
  EXPECT_FALSE(engine::saveSwitch(file, "analyticsEnabled", false));
  EXPECT_EQ(engine::readFile(file).value_or(""), "{ not json");
  EXPECT_EQ(warnings.count, 1);
}

}  // namespace

namespace {

TEST(Settings, AnOverflowingNumberLosesOnlyItsOwnSetting) {
  WarningCount warnings;
  // 1e999 is well-formed JSON but too large for a double, whose limit is about 1.8e308. The same
  // characters inside the dataDir string are plain text and must arrive unchanged.
  const Settings s = Settings::parse(
      R"({"uiScale": 1e999, "windowWidth": 720, "dataDir": "/srv/1e999", "fullscreen": true})");
  EXPECT_EQ(warnings.count, 1);
  EXPECT_FLOAT_EQ(s.uiScale, 1.0f);
  EXPECT_EQ(s.window.width, 720);
  EXPECT_EQ(s.dataDir, std::filesystem::path("/srv/1e999"));
  EXPECT_TRUE(s.fullscreen);
}

TEST(Settings, AFolderOrAFifoAsTheSettingsFileGivesTheDefaultsWithoutHanging) {
  enginetest::TempDir dir;
  const auto folder = dir.path() / "settings.json";
  std::filesystem::create_directories(folder);
  const auto fifo = dir.path() / "fifo.json";
  // Opening a FIFO for reading normally blocks until some process opens it for writing. Nobody
  // does here, so a plain open in load() or readFile() would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const auto& file : {folder, fifo}) {
    WarningCount warnings;
    const Settings s = Settings::load(file);
    // Unlike a missing file, which is quiet, something that exists but can't serve as a file is
    // worth a warning.
    EXPECT_EQ(warnings.count, 1) << file;
    EXPECT_EQ(s.window, Settings{}.window) << file;
    EXPECT_FALSE(engine::readFile(file)) << file;
  }
}

TEST(Settings, AMissingConfigFileOrAssetsFolderOnTheCommandLineIsAnError) {
  enginetest::TempDir dir;
  const std::string missing = (dir.path() / "nothing").string();
  const std::string here = dir.path().string();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  // The same existing folder is wrong for --config, which needs a file, and right for --assets.
  for (const Case& c : {Case{{"--config", missing}, 2}, Case{{"--assets", missing}, 2},
                        Case{{"--config", here}, 2}, Case{{"--assets", here}, 0}}) {
    std::vector<const char*> argv = {"crosswheel"};
    // argv borrows the characters of c.args, which stay alive until this pass of the loop ends.
    for (const auto& arg : c.args) argv.push_back(arg.c_str());
    const auto result = engine::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(result.exitCode(), c.exitCode) << c.args[0] << " " << c.args[1];
    if (c.exitCode) {
      // The error has to name the option at fault and fit on one line.
      EXPECT_NE(result.message.find(c.args[0]), std::string::npos) << result.message;
      EXPECT_EQ(result.message.find('\n'), std::string::npos) << result.message;
    }
  }
}

}  // namespace
