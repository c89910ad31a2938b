#pragma once
// One square of the crossword grid. The cell's own view carries its background image; the
// letter, the tint of a found word, the cover plate, the shade, the flash of the shake and the
// collectible views are children wired by the scene builder (and remapped on every copy the
// pool makes from the template).
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Button;
class Image;
class Text;
class View;
}  // namespace engine

class MapManager;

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
  void OffShadow();

  // --- Coins and butterflies (cell_collectibles.cpp) --------------------------------------
  // Coin flag and view from the word's direction: a coin on "HB"/"VB" outside the daily
  // puzzle; the later word through a cell decides.
  void SetCoin(const std::string& direct);
  // Pays 1 coin at once and flies the coin to the balance; a coin pays once.
  void MoveCoin();
  // Pays the coin in the caller's store step (false: no coin left here); FlyCoin later shows
  // the flight of a coin paid so.
  bool TakeCoin();
  void FlyCoin();
  void SetButterflyRandom();
  void SetButterflyMoveIn();
  // Counts the butterfly and shows it flying to the bar.
  void SetCollectButterfly();
  // Counts the butterfly in the caller's store step ("DailyButerCollect"); false: none here.
  // ShowButterflyCollected later flies a butterfly counted so and calls the next one.
  bool TakeButterfly();
  void ShowButterflyCollected();
  void SetHintButterfly();
  void SetButterflyMoveOut();
  void UpLayerButter();
  void DownLayerButter();

  // --- Booster reveals (cell_boosters.cpp) -------------------------------------------------
  // The bull's-eye shot on this cell (its tap handler, live only in the bull's-eye mode).
  void CellHintClick();
  void CellHintRandom();
  void CellRocket();
  // A target of the bull's-eye mode: a tap shoots it.
  void SetHintClickable(bool on);

  // --- Taps (cell_taps.cpp) ----------------------------------------------------------------
  // The cell's one tap handler: the shot while it is a bull's-eye target; otherwise, on a cell
  // of a found word, that word's definition (and the crossing one's); a tap on anything else,
  // or while the bull's-eye mode is open, does nothing.
  void OnTap();
  // Whether a found word passes through the cell (set as its found letter lands or comes back).
  bool InFoundWord() const { return inFoundWord_; }
  // The letter in the colour of a booster reveal (white before shown level 9, black after).
  void ShowRevealedLetter();

  // The board that laid the cell out (set with each level's grid); the current one otherwise.
  void SetBoard(MapManager* board) { board_ = board; }
  // The square of the board's grid this cell shows (set with each level's grid).
  void SetSquare(int square) { square_ = square; }
  // Whether the square shows its letter (found or revealed), as the board's model holds it;
  // a cell outside a grid keeps its own flag.
  bool isCheck() const;
  void SetCheck(bool shown);
  MapManager* owner() const;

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
  engine::View* butterflyOut = nullptr;
  engine::View* butterflyIn = nullptr;
  engine::View* butterflyInPos = nullptr;
  bool isButterfly = false;
  engine::Image* imgShadow = nullptr;
  engine::Image* imgEffShake = nullptr;
  bool isAnswer = false;
  engine::Button* btnHintClick = nullptr;  // the tap handler on the cell's view (OnTap)
  // A corner dot on a letter shown by a booster, in high contrast, so a revealed square differs
  // from a found one (tinted plate) by more than its colour.
  engine::View* revealMark = nullptr;

 private:
  engine::Routine HintRandomRoutine();
  engine::Routine HintClickRoutine();
  engine::View* SpawnEffect(const engine::View* templ, engine::Vec3 at);
  void DropEffects();  // effect copies left over by a routine cut short
  void stopAnimations();
  void Shake(engine::Vec3 offset);
  void hideSquare();
  void showRevealMark();
  // Letter white, plate hidden, tint fading to the theme colour: a found word's cell.
  void ShowFoundLook(const std::string& letter);
  void dropCoin();
  void setFoundWordTap(bool on);
  void applyTapHandler();  // the handler is on when the cell is a target or a found word's

  bool darkLetters() const;  // the board's look for the level in play (the early look without)
  engine::Color themeColor() const;
  engine::Color revealedColor() const;

  MapManager* board_ = nullptr;
  int square_ = -1;  // in the board's grid; -1 outside one
  bool shownOutsideGrid_ = false;
  bool shotTarget_ = false;
  bool inFoundWord_ = false;
  bool coinTaken_ = false;              // paid, its flight not shown yet
  bool butterflyTaken_ = false;         // counted, its flight not shown yet
  std::vector<engine::View*> effects_;  // live effect copies under this cell
};
