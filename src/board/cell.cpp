/*
 * Runs a grid square through its life on the board: reset, hidden letter, reveal, fade-out and
 * return to the pool. ResetCell clears what an earlier level left, SetTextOff then writes the
 * answer letter unseen, and later calls show it either as part of a found word or as a single
 * revealed letter. Whether the letter is shown is kept in the board's grid when there is one, so
 * looks and model change together through SetCheck. Tweens outlive the call that starts them, so
 * code that reuses a part first kills what may still be running on it.
 */
#include "board/cell.h"

#include "board/map_manager.h"
#include "board/tile_look.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/accessibility.h"

namespace {
using engine::Color;

constexpr float kLastWordRimWidth = 10;  // layout units, over the square's own rim

// Null is accepted, so a cell built without some of its parts can run through the same code.
void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}
void setActive(engine::Component* c, bool on) {
  if (c) c->view()->setActive(on);
}
}  // namespace

MapManager* Cell::owner() const { return board_ ? board_ : MapManager::Ins(); }

// SetCheck picks its place by the same test. A flag kept outside a grid is therefore no longer
// read once the cell has a board and a square of 0 or more.
bool Cell::isCheck() const {
  const MapManager* map = owner();
  if (!map || square_ < 0) return shownOutsideGrid_;
  return map->play().grid().isShown(square_);
}

void Cell::SetCheck(bool shown) {
  MapManager* map = owner();
  if (!map || square_ < 0) {
    shownOutsideGrid_ = shown;
    return;
  }
  map->SetSquareShown(square_, shown);
}

// A cell outside a board falls back to the early look.
bool Cell::darkLetters() const {
  const MapManager* map = owner();
  return map && map->DarkLetters();
}
Color Cell::themeColor() const {
  const MapManager* map = owner();
  return map ? map->ThemeColor() : Color::white();
}
Color Cell::revealedColor() const { return darkLetters() ? Color::black() : Color::white(); }

void Cell::remapReferences(const engine::CloneMap& map) {
  map.remap(background);
  map.remap(txtChar);
  map.remap(square);
  map.remap(imgColor);
  map.remap(coin);
  map.remap(imgCoin);
  map.remap(thunder);
  map.remap(bullEyes);
  map.remap(effHint);
  map.remap(effThunder);
  map.remap(butterflyOut);
  map.remap(butterflyIn);
  map.remap(butterflyInPos);
  map.remap(imgShadow);
  map.remap(imgEffShake);
  map.remap(btnHintClick);
  map.remap(revealMark);
  effects_.clear();  // copies belong to the cell they were made on
}

// Tweens are killed by target: stopping those on the cell's view does not stop those on its
// images, and the image on the thunder view is a target of its own.
void Cell::stopAnimations() {
  engine::tween::kill(view());
  if (imgColor) engine::tween::kill(imgColor);
  if (txtChar) engine::tween::kill(txtChar);
  if (background) engine::tween::kill(background);
  if (square) engine::tween::kill(square);
  if (coin) engine::tween::kill(coin);
  if (imgCoin) engine::tween::kill(imgCoin);
  if (thunder) engine::tween::kill(thunder);
  if (auto* flash = thunder ? thunder->getComponent<engine::Image>() : nullptr)
    engine::tween::kill(flash);
}

void Cell::ResetCell() {
  SetCheck(false);
  if (imgEffShake) imgEffShake->color = Color::white().withAlpha(0);
  if (coin) coin->setLocalPosition({0, 0, 0});
  // A cell reused from a level left half solved must not bring its coin, butterfly, effects
  // or bull's-eye handler along; the next word through it sets them again.
  dropCoin();
  isButterfly = butterflyTaken_ = false;
  if (butterflyOut) engine::tween::kill(butterflyOut);
  shotTarget_ = false;
  setFoundWordTap(false);
  DropEffects();
  setActive(butterflyOut, false);
  setActive(butterflyIn, false);
  if (imgShadow) {
    // Killed before the colour is set, or a shade fade still running would write over it.
    engine::tween::kill(imgShadow);
    imgShadow->color = Color::clear();
    setActive(imgShadow, true);
  }
  // Has to come before the colours below are set, since a fade left from the last level would go
  // on changing them.
  stopAnimations();
  if (txtChar) txtChar->setText("");
  isAnswer = false;
  setActive(square, false);
  if (imgColor) imgColor->color = Color::clear();
  setActive(thunder, false);
  setActive(revealMark, false);
  bool dark = darkLetters();
  if (background) {
    // Only an answer square gets its rim, once the grid knows which squares those are.
    background->color = HiddenTileLookFor(dark).face;
    background->outlineWidth = 0;
  }
  if (square) {
    square->color = dark ? Color::black() : Color::white();
    square->outlineWidth = 0;
  }
  // OffCell fades the coin image out, so its opacity is restored here for the next coin.
  if (imgCoin) imgCoin->color = Color::white();
}

void Cell::onDisable() {
  if (view()->activeSelf()) return;  // an ancestor was hidden, not a trip back to the pool
  stopAnimations();
  DropEffects();
  // With a board and a square still set, this also marks the square hidden in the board's grid, so
  // the shown state must be read before the cell goes back.
  SetCheck(false);
  isAnswer = false;
  inFoundWord_ = false;
  setActive(square, false);
  setActive(revealMark, false);
  if (imgColor) imgColor->color = Color::clear();
  setActive(butterflyOut, false);
  setActive(butterflyIn, false);
  isButterfly = false;
}

void Cell::showRevealMark() { setActive(revealMark, accessibility::HighContrast()); }

void Cell::hideSquare() {
  if (!square) return;
  square->color = square->color.withAlpha(0);
  setActive(square, false);
}

void Cell::dropCoin() {
  setActive(coin, false);
  isCoin = coinTaken_ = false;
}

// The letter is in place from the start and only its alpha hides it. txtChar must be wired.
void Cell::SetTextOff(const std::string& letter) {
  txtChar->setText(letter);
  txtChar->color = Color::white().withAlpha(0);
  SetCheck(false);
  isAnswer = true;
}

// The coin flags are left alone here, because the callers differ: SetText pays and flies the coin,
// SetTextPlaying drops it.
void Cell::ShowFoundLook(const std::string& letter) {
  txtChar->setText(letter);
  txtChar->color = Color::white();
  SetCheck(true);
  setFoundWordTap(true);
  hideSquare();
  setActive(revealMark, false);
  if (imgColor) {
    // Starting from clear makes the tint fade in again even if the cell was tinted before.
    imgColor->color = Color::clear();
    engine::tween::kill(imgColor);
    engine::tween::color(imgColor, themeColor(), 0.2f);
  }
}

void Cell::SetTextPlaying(const std::string& letter) {
  ShowFoundLook(letter);
  dropCoin();
}

// No tint is laid behind the letter, so it takes the revealed colour instead of the found word's
// white. The found-word tap is not switched on here either.
void Cell::SetCellPlaying(const std::string& letter) {
  txtChar->setText(letter);
  txtChar->color = revealedColor();
  SetCheck(true);
  hideSquare();
  showRevealMark();
  dropCoin();
}

void Cell::SetText(const std::string& letter) {
  ShowFoundLook(letter);
  // A coin not yet paid is paid and flown by MoveCoin; FlyCoin covers one that TakeCoin has
  // already paid.
  MoveCoin();
  FlyCoin();  // the coin the answer's step paid
}

void Cell::ShakeX() { Shake({15, 0, 0}); }
void Cell::ShakeY() { Shake({0, -15, 0}); }

// Flash and movement run side by side for about the same time: 0.08 + 0.1 + 0.03 = 0.21 s against
// four moves of 0.05 s. The movement goes out and back twice and ends on the position read at the
// start.
void Cell::Shake(engine::Vec3 offset) {
  engine::Vec3 p = view()->localPosition();
  if (imgEffShake) {
    auto flash = engine::tween::sequence();
    flash.setTarget(imgEffShake);
    flash.append(engine::tween::color(imgEffShake, Color::white().withAlpha(0.5f), 0.08f))
        .appendInterval(0.1f)
        .append(engine::tween::color(imgEffShake, Color::white().withAlpha(0), 0.03f));
  }
  // With reduced motion the flash alone says the word was found before.
  if (accessibility::ReducedMotion()) return;
  auto move = engine::tween::sequence();
  move.setTarget(view());
  move.append(engine::tween::moveLocal(view(), p + offset, 0.05f))
      .append(engine::tween::moveLocal(view(), p, 0.05f))
      .append(engine::tween::moveLocal(view(), p + offset, 0.05f))
      .append(engine::tween::moveLocal(view(), p, 0.05f));
}

void Cell::SetFinalWord() {
  // A pulse still running would fight over the scale with the new one.
  engine::tween::kill(view());
  auto seq = engine::tween::sequence();
  seq.setTarget(view());
  seq.append(engine::tween::scale(view(), 0.7f, 0.1f))
      .appendCallback([this] {
        // Tested when the shrink ends, not when the pulse starts, because the letter may have been
        // shown in that 0.1 s; its plate must then stay hidden.
        if (isCheck() || !square) return;
        // A pale face on either look (a black one read as a hole in the light squares), lit
        // by a rim of the group colour, so the pulse reads as a highlight.
        square->color = Color::white();
        // The rim goes 35% of the way to white: a theme channel of 0.2 becomes 0.2 + 0.8 * 0.35 =
        // 0.48. Alpha is forced to 1 to keep it solid.
        square->outlineColor = engine::lerp(themeColor(), Color::white(), 0.35f).withAlpha(1);
        square->outlineWidth = kLastWordRimWidth;
        setActive(square, true);
      })
      .append(engine::tween::scale(view(), 1.0f, 0.1f));
}

// All the fades end together at delay + 0.25. With a delay of 0.3 the letter fades from 0.4 to
// 0.55 s and the cover plate, starting later but fading faster, from 0.45 to 0.55 s. The reveal
// mark goes at once.
void Cell::OffCell(float delay) {
  setActive(revealMark, false);
  if (txtChar) engine::tween::fade(txtChar, 0.0f, 0.15f).delay(delay + 0.1f);
  if (imgColor) engine::tween::fade(imgColor, 0.0f, 0.15f).delay(delay + 0.1f);
  if (background) {
    engine::tween::fade(background, 0.0f, 0.15f).delay(delay + 0.1f);
    engine::Image* plate = background;  // the rim fades with the face
    // The rim's alpha is driven through a getter and setter, so the tween is given the plate as
    // its target; killing the background's tweens then stops this one too.
    engine::tween::to([plate] { return plate->outlineColor.a; },
                      [plate](float a) { plate->outlineColor.a = a; }, 0.0f, 0.15f)
        .delay(delay + 0.1f)
        .setTarget(plate);
  }
  if (square) engine::tween::fade(square, 0.0f, 0.1f).delay(delay + 0.15f);
  if (imgCoin) engine::tween::fade(imgCoin, 0.0f, 0.15f).delay(delay + 0.1f);
}

void Cell::ShowShadow() {
  if (!imgShadow) return;
  // Stops a fade-out begun by OffShadow, which would otherwise pull the alpha back to 0 and switch
  // the view off at its end.
  engine::tween::kill(imgShadow);
  imgShadow->color = Color::black().withAlpha(0);
  setActive(imgShadow, true);
  engine::tween::color(imgShadow, Color::black().withAlpha(0.5f), 0.3f);
}

void Cell::OffShadow() {
  if (!imgShadow) return;
  engine::tween::kill(imgShadow);
  engine::Image* shade = imgShadow;
  // The view is switched off only once the fade is over, so the shade is seen leaving. The
  // callback holds the image itself and does not need the cell.
  engine::tween::color(imgShadow, Color::black().withAlpha(0), 0.3f).onComplete([shade] {
    shade->view()->setActive(false);
  });
}
