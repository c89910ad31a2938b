/*
 * Gives save tests a SaveGameManager over a real temporary folder, with helpers to write, read
 * back and replace its files. saveAds and loadAds each build a new manager and new records, so
 * whatever passes between them has gone through the disk. Log lines land in a vector from SetUp
 * until TearDown, which a test can read through lines() to check what was reported.
 */
#pragma once
// A save folder of its own, a fixed device key, stub records and the log lines caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/temp_dir.h"
#include "framework/save/save_data.h"
#include "framework/save/save_game_manager.h"

namespace savetest {

inline constexpr const char* kKey = "3f1c9a2e-7b4d-4e8f-9a01-5c6d7e8f9a0b";

// The text served by GetData and the text taken by SetData are separate fields, so a load never
// alters what a later save of the same record would write.
struct Record : framework::ISaveData {
  explicit Record(std::string json = "{}", std::vector<std::string>* calls = nullptr,
                  std::string name = {})
      : json(std::move(json)), calls(calls), name(std::move(name)) {}
  std::string GetData() const override { return json; }
  void SetData(const std::string& text) override {
    received = text;
    ++setCount;
  }
  void OnAllDataLoaded() override {
    if (calls) calls->push_back(name);
  }
  std::string json;
  // Tells a record that SetData never reached from one that was handed an empty text.
  std::string received = "<never set>";
  int setCount = 0;
  // Not owned and may be null, in which case OnAllDataLoaded notes nothing.
  std::vector<std::string>* calls;
  std::string name;
};

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so TearDown has to clear it before the members go away.
    engine::log::setSink([this](engine::log::Level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  void TearDown() override { engine::log::setSink(nullptr); }

  framework::SaveGameManager store(std::string key = kKey) const { return {dir_.path(), key}; }
  std::filesystem::path mainFile() const {
    return dir_.path() / framework::SaveGameManager::MANDATORY_SAVE_NAME;
  }
  std::filesystem::path backupFile() const {
    return dir_.path() / (std::string("_") + framework::SaveGameManager::MANDATORY_SAVE_NAME);
  }
  static std::string read(const std::filesystem::path& file) {
    // A missing file becomes a readable text, so a comparison fails with a clear message.
    return engine::readFile(file).value_or("<missing>");
  }
  static void write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The records "GameDataSave" and "ads" saved with the given ads record.
  void saveAds(const std::string& adsJson, std::string key = kKey) {
    auto s = store(key);
    Record game("{}"), ads(adsJson);
    s.RegisterMandatoryData("GameDataSave", &game);
    s.RegisterMandatoryData("ads", &ads);
    // One marked record is enough to write the whole mandatory file, the game's entry included.
    ads.DataChanged = true;
    s.Save(true, false, true);
  }
  // What "ads" receives on a fresh load.
  std::string loadAds(std::string key = kKey) {
    auto s = store(key);
    Record game, ads;
    s.RegisterMandatoryData("GameDataSave", &game);
    s.RegisterMandatoryData("ads", &ads);
    s.Load(true, true, true);
    return ads.received;
  }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before tests compare
    // them.
    std::sort(names.begin(), names.end());
    return names;
  }

  enginetest::TempDir dir_;

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace savetest
