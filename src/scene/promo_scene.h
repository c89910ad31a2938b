#pragma once
// Builds the cross promotion into a built game scene: the GamePromo component fed by the
// promotion list at `listUrl`, the full-screen movie over the canvas and the promotion's tile
// on the main screen (shown only once its files are downloaded).
#include <filesystem>
#include <string>

namespace engine {
class View;
}
class GamePromo;

namespace scene {

struct GameScene;

GamePromo* BuildCrossPromo(engine::View& sceneRoot, const GameScene& game, std::string listUrl,
                           const std::filesystem::path& saveFolder);

}  // namespace scene
