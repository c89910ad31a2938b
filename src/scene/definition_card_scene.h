#pragma once
// Builds the definition card: a dimmed backdrop over the whole canvas that closes it when
// tapped, and a panel with the word, its part of speech, the definition, the page arrows and
// the dictionary's credit. Drawn above the screens and the bonus-word list, below the coins in
// flight and the ads.
#include <filesystem>

namespace engine {
class View;
}  // namespace engine
class DefinitionCard;
class UIController;

namespace scene {

// Builds under `canvas` (1080 wide, `canvasHeight` tall), hidden, and hands it to `ui`.
// `dictionaryFolder`: where the dictionary files are (empty: the installed database).
DefinitionCard* BuildDefinitionCard(engine::View& canvas, float canvasHeight, UIController* ui,
                                    const std::filesystem::path& dictionaryFolder = {});

}  // namespace scene
