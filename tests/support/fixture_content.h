#pragma once
// A fixture catalogue and word list (tests/fixtures/<name>) loaded the way the game loads its
// content, with the resource roots pointed at that folder for the fixture's lifetime.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameDictionary;
class LevelMapManager;

namespace test {

class FixtureContent {
 public:
  explicit FixtureContent(const std::string& name);
  ~FixtureContent();  // puts the previous resource roots back
  FixtureContent(const FixtureContent&) = delete;
  FixtureContent& operator=(const FixtureContent&) = delete;

  // Why loading failed, or nothing.
  const std::optional<std::string>& fault() const { return fault_; }

 private:
  std::vector<std::filesystem::path> savedRoots_;
  std::unique_ptr<LevelMapManager> catalogue_;
  std::unique_ptr<GameDictionary> words_;
  std::optional<std::string> fault_;
};

}  // namespace test
