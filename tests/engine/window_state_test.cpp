/*
 * Checks how a window's size, place and fullscreen flag survive from one run to the next. The
 * state is written to a JSON file, parsed back with faulty values refused, fitted to the displays
 * present, and merged with the command-line flags into the run's configuration. Tests that touch
 * the disk work in their own temporary folder, and a counting log sink shows which problems are
 * reported and which pass quietly.
 */
#include "engine/window_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/log.h"
#include "engine/run_loops.h"
#include "temp_dir.h"

namespace engine {
namespace {

constexpr WindowSize kMinimum{360, 600};

// Swallows the log output while it lives and counts only the warnings. The sink holds this
// object's address, so it must stay where it was built; the destructor takes the sink out before
// that address goes stale.
struct QuietLog {
  int warnings = 0;
  QuietLog() {
    log::setSink([this](log::Level level, std::string_view) {
      warnings += level == log::Level::Warning ? 1 : 0;
    });
  }
  ~QuietLog() { log::setSink(nullptr); }
};

TEST(WindowState, ARestoredWindowLandsOnADisplayThatExists) {
  // Two side by side: a laptop screen and a monitor to its right (usable areas, panel on top).
  const std::vector<ScreenRect> displays = {{0, 32, 1366, 736}, {1366, 0, 1920, 1080}};
  struct Case {
    const char* what;
    WindowState saved, fitted;
  };
  // Works out to (413, 100); the 32 of the panel is added after centring in the usable height.
  const ScreenPoint centredOnFirst{(1366 - 540) / 2, 32 + (736 - 600) / 2};
  // In the pulled-in case the window would reach x = 3540 and y = 1160, so it moves back to (2746,
  // 120) at full size. The tall one has no room to move: its height drops from 960 to 736 and its
  // top goes up to 32. Without a saved place the first display still limits the size, 2000 to 736,
  // but no position is made up.
  for (const Case& c : {
           Case{"inside the monitor: kept",
                {{540, 960}, ScreenPoint{1500, 60}, false},
                {{540, 960}, ScreenPoint{1500, 60}, false}},
           Case{"mostly on the monitor: pulled in",
                {{540, 960}, ScreenPoint{3000, 200}, false},
                {{540, 960}, ScreenPoint{1366 + 1920 - 540, 1080 - 960}, false}},
           Case{"taller than the laptop: shrunk to it",
                {{540, 960}, ScreenPoint{100, 40}, true},
                {{540, 736}, ScreenPoint{100, 32}, true}},
           Case{"monitor unplugged: centred on the first",
                {{540, 600}, ScreenPoint{5000, 100}, false},
                {{540, 600}, centredOnFirst, false}},
           Case{"above every display: centred on the first",
                {{540, 600}, ScreenPoint{100, -2000}, false},
                {{540, 600}, centredOnFirst, false}},
           Case{"too small: raised to the minimum",
                {{100, 100}, ScreenPoint{10, 40}, false},
                {kMinimum, ScreenPoint{10, 40}, false}},
           Case{"no place saved: the system places it",
                {{540, 2000}, std::nullopt, false},
                {{540, 736}, std::nullopt, false}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fitToDisplays(c.saved, displays, kMinimum), c.fitted);
  }
  // No display known (an odd driver): only the minimum applies.
  EXPECT_EQ(fitToDisplays({{100, 2000}, ScreenPoint{-50, 9}, false}, {}, kMinimum),
            (WindowState{{360, 2000}, ScreenPoint{-50, 9}, false}));
}

TEST(WindowState, SavedAndReadBackWholeAndTheTempFileIsGone) {
  enginetest::TempDir dir;
  // Nothing here creates the state folder, so the first save has to.
  const auto file = dir.path() / "state" / "window.json";
  QuietLog quiet;
  EXPECT_EQ(loadWindowState(file), std::nullopt);  // no file yet: quietly nothing
  // A negative coordinate is a legal place, for instance on a display left of the main one, and
  // must not be read as missing.
  const WindowState placed{{720, 1000}, ScreenPoint{-30, 45}, true};
  ASSERT_TRUE(saveWindowState(file, placed));
  EXPECT_EQ(loadWindowState(file), placed);
  // Saved over a state that had a place: the old coordinates must not shine through.
  const WindowState unplaced{{600, 900}, std::nullopt, false};
  ASSERT_TRUE(saveWindowState(file, unplaced));
  EXPECT_EQ(loadWindowState(file), unplaced);
  // Counts what lies in the folder; a temp file left by either save would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                          std::filesystem::directory_iterator{}),
            1);
  EXPECT_EQ(quiet.warnings, 0);
}

TEST(WindowState, AnUnusableFileIsReportedAndIgnored) {
  QuietLog quiet;
  // In turn: empty, cut off, not an object, height missing, width as a string, width zero, height
  // far out of range. Without a usable size the whole state is refused.
  for (const char* text :
       {"", "{", "[540, 960]", R"({"width": 540})", R"({"width": "540", "height": 960})",
        R"({"width": 0, "height": 960})", R"({"width": 540, "height": 1e9})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(parseWindowState(text, "window.json"), std::nullopt);
  }
  // One warning for each of the seven texts, checked before the parse below can add its own.
  EXPECT_EQ(quiet.warnings, 7);
  // A bad place or fullscreen value alone loses only that part.
  EXPECT_EQ(parseWindowState(R"({"width": 540, "height": 960, "x": "left", "y": 3,
                                 "fullscreen": 1})",
                             "window.json"),
            (WindowState{{540, 960}, std::nullopt, false}));
}

TEST(WindowState, AFailedSaveKeepsTheOldFile) {
  enginetest::TempDir dir;
  QuietLog quiet;
  const auto file = dir.path() / "window.json";
  // The good save has to come before the blocking folder is made, or there would be no old file to
  // keep.
  ASSERT_TRUE(saveWindowState(file, {{540, 960}, ScreenPoint{1, 2}, false}));
  // A folder where the temp file would go makes the write fail.
  std::filesystem::create_directory(dir.path() / ("window.json.tmp-" + std::to_string(getpid())));
  // The new state goes to a temp file first, so a failure there leaves window.json untouched. The
  // blocking folder must carry the same name, process id included, that the save uses.
  EXPECT_FALSE(saveWindowState(file, {{800, 900}, std::nullopt, true}));
  EXPECT_EQ(quiet.warnings, 1);
  EXPECT_EQ(loadWindowState(file), (WindowState{{540, 960}, ScreenPoint{1, 2}, false}));
}

TEST(WindowState, AWindowStartsWhereItWasLeftUnlessTheFlagsSayOtherwise) {
  enginetest::TempDir dir;
  // The state folder points into the temporary folder for this test only.
  struct StateHome {
    std::optional<std::string> old;
    explicit StateHome(const std::filesystem::path& path) {
      // Copied into a string because the pointer from getenv may not outlive the setenv below. An
      // empty optional means the variable was not set at all, which the destructor restores with
      // unsetenv.
      if (const char* value = std::getenv("XDG_STATE_HOME")) old = value;
      setenv("XDG_STATE_HOME", path.c_str(), 1);
    }
    ~StateHome() { old ? setenv("XDG_STATE_HOME", old->c_str(), 1) : unsetenv("XDG_STATE_HOME"); }
  } stateHome(dir.path());
  QuietLog quiet;
  const WindowState saved{{700, 1100}, ScreenPoint{40, 30}, true};
  ASSERT_TRUE(saveWindowState(windowStateFile(), saved));
  ASSERT_EQ(windowStateFile(), dir.path() / "crosswheel" / "window.json");

  Options plain;
  // runConfigFor reads the state file itself, so the save above is its only input here besides the
  // defaults.
  RunConfig config = runConfigFor(plain, Settings{});
  EXPECT_EQ(config.windowStateFile, windowStateFile());
  EXPECT_EQ(config.window, saved.size);
  EXPECT_EQ(config.windowPosition, saved.position);
  EXPECT_TRUE(config.fullscreen);

  Options flags;
  flags.window = WindowSize{540, 960};
  flags.fullscreen = false;
  config = runConfigFor(flags, Settings{});
  EXPECT_EQ(config.window, (WindowSize{540, 960}));
  // A size given by flag drops the saved place too, since that place belonged to a window of
  // another size.
  EXPECT_EQ(config.windowPosition, std::nullopt);
  // The flag is optional, so an explicit false beats the saved true, while leaving it unset keeps
  // the saved value as above.
  EXPECT_FALSE(config.fullscreen);

  // Headless runs and screenshots neither read nor write the window's place.
  Options headless;
  headless.headless = true;
  // The empty path tells the run that there is no state file to use.
  EXPECT_TRUE(runConfigFor(headless, Settings{}).windowStateFile.empty());
}

}  // namespace
}  // namespace engine
