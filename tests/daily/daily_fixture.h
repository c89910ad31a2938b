#pragma once
// A fresh in-memory store, a resource folder with a few daily level files, and the log lines
// caught instead of printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/temp_dir.h"

namespace dailytest {

class DailyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setSink([this](engine::log::Level, std::string_view line) {
      std::lock_guard lock(logMutex_);
      logLines_.emplace_back(line);
    });
    // A real shipped day, so its first level is one the board can play.
    copyShippedDaily(12, 17);
    copyShippedDaily(12, 18);
    copyShippedDaily(1, 1);
    copyShippedDaily(1, 17);
    writeDaily(12, 19, "{ not json");
    writeDaily(12, 20, "{}");
    // The roots are listed once when set, so the files must be there first.
    resources_.setRoots({folder_.path()});
  }
  void TearDown() override { engine::log::setSink(nullptr); }

  void copyShippedDaily(int month, int day) {
    const std::string name =
        "LevelDaily/" + std::to_string(month) + "/daily_group_" + std::to_string(day) + ".json";
    std::filesystem::create_directories((folder_.path() / name).parent_path());
    std::filesystem::copy_file(std::filesystem::path(CW_SOURCE_ASSETS) / name,
                               folder_.path() / name);
  }
  void writeDaily(int month, int day, const std::string& text) {
    const auto file = folder_.path() / ("LevelDaily/" + std::to_string(month) + "/daily_group_" +
                                        std::to_string(day) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  std::vector<std::string> logLines() {
    std::lock_guard lock(logMutex_);
    return logLines_;
  }
  bool logged(std::string_view needle) {
    for (const std::string& line : logLines()) {
      if (line.find(needle) != std::string::npos) return true;
    }
    return false;
  }
  int loggedCount(std::string_view needle) {
    int n = 0;
    for (const std::string& line : logLines()) n += line.find(needle) != std::string::npos;
    return n;
  }

  // A player past level 12 with some of today's board saved.
  void reachLevel(int level) { store_.setInt("MaxLevel", level); }

  engine::PrefsStore store_;  // never opened: in memory
  enginetest::TempDir folder_;
  engine::Resources resources_;

 private:
  std::mutex logMutex_;
  std::vector<std::string> logLines_;
};

}  // namespace dailytest
