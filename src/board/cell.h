#pragma once
// One square of the crossword grid. The cell's own view carries its background image; the
// letter, the tint of a found word, the cover plate, the shade, the flash of the shake and the
// collectible views are children wired by the scene builder (and remapped on every copy the
// pool makes from the template).
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class Cell : public engine::Behaviour {
 public:
  // The reset of a cell taken from the pool. The grid calls it right after taking the cell,
  // so the result does not depend on whether the board is on screen at that moment.
  void ResetCell();
  // The cleanup when the pool takes the cell back (its own view deactivated); hiding the
  // whole board leaves a cell as it is.
  void onDisable() override;

  // Hidden answer letter: written, fully transparent.
  void SetTextOff(const std::string& letter);
  // Restore of a found word: the found look, a coin on it is dropped without paying.
  void SetTextPlaying(const std::string& letter);
  // Restore of a letter shown by a booster: revealed colour, coin dropped without paying.
  void SetCellPlaying(const std::string& letter);
  // Found by an answer: white letter, tint faded to the theme colour, coin collected.
  void SetText(const std::string& letter);
  // The shake of a cell whose word was found before: sideways (X) or up and down (Y).
  void ShakeX();
  void ShakeY();
  // Pulse of a cell of the last word left on the grid.
  void SetFinalWord();
  // The fade-out of the falling cells at the end of a level, starting after `delay`.
  void OffCell(float delay);
  void ShowShadow();
  void OffShaDow();

  // Collectibles are handled by later work; for now a coin never sits on a cell.
  void SetCoin(const std::string& direct);
  void MoveCoin();

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;

  engine::Image* background = nullptr;  // the image on the cell's own view
  engine::Text* txtChar = nullptr;
  engine::Image* square = nullptr;
  engine::Image* imgColor = nullptr;
  engine::Color colorChange = engine::Color::white();
  bool isCoin = false;
  engine::View* coin = nullptr;
  engine::Image* imgCoin = nullptr;
  engine::View* thunder = nullptr;
  engine::View* bullEyes = nullptr;
  engine::View* effHint = nullptr;
  engine::View* effThunder = nullptr;
  engine::View* buterflyOut = nullptr;
  engine::View* buterflyIn = nullptr;
  engine::View* buterflyInPos = nullptr;
  bool isButerfly = false;
  engine::Image* imgShadow = nullptr;
  engine::Image* imgEffShake = nullptr;
  bool isCheck = false;
  bool isAnswer = false;

 private:
  void stopAnimations();
  void Shake(engine::Vec3 offset);
  void hideSquare();
  void dropCoin();
};
