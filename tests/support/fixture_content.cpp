/*
 * Points the global resource roots at one fixture folder, loads a catalogue and word list from it,
 * and restores the roots on destruction.
 */
#include "support/fixture_content.h"

#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/resources.h"

namespace test {

FixtureContent::FixtureContent(const std::string& name)
    : savedRoots_(engine::Resources::instance().roots()),
      catalogue_(std::make_unique<LevelMapManager>()),
      words_(std::make_unique<GameDictionary>()) {
  // savedRoots_ was already copied in the initialiser list.
  engine::Resources::instance().setRoots({std::string(CW_TEST_FIXTURES) + "/" + name});
  fault_ = content::loadGameContent(*catalogue_, *words_);
}

FixtureContent::~FixtureContent() { engine::Resources::instance().setRoots(savedRoots_); }

}  // namespace test
