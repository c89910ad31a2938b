#pragma once
// Helpers for the content tests: point the resources at a folder for one test, and build a
// throwaway content folder from file texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/engine_context.h"
#include "engine/resources.h"

namespace content_test {

inline std::filesystem::path fixtureDir() {
  return std::filesystem::path(CW_TEST_FIXTURES) / "content" / "catalogue";
}

// Restores the process-wide resource roots when the test ends.
class ResourceRoots {
 public:
  explicit ResourceRoots(std::vector<std::filesystem::path> roots)
      : saved_(engine::current().resources.roots()) {
    engine::current().resources.setRoots(std::move(roots));
  }
  ~ResourceRoots() { engine::current().resources.setRoots(saved_); }

 private:
  std::vector<std::filesystem::path> saved_;
};

// A temporary content folder holding the given files (relative name -> text).
class TempContent {
 public:
  using Files = std::map<std::string, std::string>;
  TempContent(std::initializer_list<std::pair<const std::string, std::string>> files)
      : TempContent(Files(files)) {}
  explicit TempContent(const Files& files) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id too: other checkouts on the machine run the same tests at the same time.
    std::string folder = "cw_content_" + std::string(info->test_suite_name()) + "_" + info->name() +
                         "_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++);
    for (char& c : folder)
      if (c == '/') c = '_';
    dir_ = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir_);
    for (const auto& [name, text] : files) {
      std::filesystem::create_directories((dir_ / name).parent_path());
      std::ofstream(dir_ / name, std::ios::binary) << text;
    }
  }
  ~TempContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
};

}  // namespace content_test
