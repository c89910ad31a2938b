/*
 * Loads a catalogue and word list from a folder under CW_TEST_FIXTURES and makes the words the
 * current dictionary until destruction.
 */
#include "support/fixture_content.h"

#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/resources.h"
#include "game/game_context.h"

namespace test {

FixtureContent::FixtureContent(const std::string& name)
    : savedRoots_(engine::current().resources.roots()),
      catalogue_(std::make_unique<LevelMapManager>()),
      words_(std::make_unique<GameDictionary>()) {
  engine::current().resources.setRoots({std::string(CW_TEST_FIXTURES) + "/" + name});
  fault_ = content::loadGameContent(*catalogue_, *words_);
  GameContext::current().dictionary = words_.get();
}

FixtureContent::~FixtureContent() {
  // Clears the pointer only if it is still this fixture's, so a dictionary set later survives.
  if (GameContext::current().dictionary == words_.get())
    GameContext::current().dictionary = nullptr;
  engine::current().resources.setRoots(savedRoots_);
}

}  // namespace test
