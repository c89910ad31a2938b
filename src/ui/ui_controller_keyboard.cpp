// Keyboard play. On the wheel: a typed letter chooses the next unchosen button with that letter
// as if the pointer entered it, Backspace takes the last letter back, Enter submits as a
// release, Space shuffles. Elsewhere: Enter (or Space) presses the screen's main button (accept
// the notice, Play, Next or Collect, the focused level), Escape is the back button where one is
// shown, L opens the level list and S the settings from the main screen, M and S switch music
// and sound in the settings, and the arrow keys move a focus frame over the level list (in the
// settings, over its rows, and turn the row's value). An open definition card takes every key
// first; Tab opens one in a level (the found answers, or the bonus words while their list is
// open) and D on the level complete screen (its answers).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "board/btn_char.h"
#include "board/map_manager.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/prefs_store.h"
#include "engine/scroll_view.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "ui/canvas_manager.h"
#include "ui/daily_puzzle_screen.h"
#include "ui/definition_card.h"
#include "ui/level_item.h"
#include "ui/popups/popup_policy.h"
#include "ui/popups/popup_setting.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"
#include "ui/ui_level_screen.h"

namespace {

bool shown(const engine::View* v) { return v && v->activeInHierarchy(); }

// The system loading overlay (an ad being prepared, a promotion video) takes the keys as it
// takes the pointer: nothing behind it may start.
bool overlayShown() { return shown(CanvasManager::sSystemLoadingPopup()); }

// Clicks a button the way a tap would, when it is on screen and responds.
bool clickIfShown(engine::View* v) {
  if (!shown(v)) return false;
  engine::Button* b = v->getComponent<engine::Button>();
  if (!b || !b->interactable || !v->interactable()) return false;
  b->onClick.raise();
  return true;
}

// The board accepts a keyboard letter when a level is in play on a visible game screen.
MapManager* playingBoard(const engine::View* gameScreen) {
  MapManager* board = MapManager::Ins();
  if (!board || !board->isPlaying || !board->isMapLoaded || !shown(gameScreen)) return nullptr;
  return board;
}

// A keyboard trace has no finger to follow: the elastic line stays off.
void hideElastic(MapManager* board) {
  if (board->line2) board->line2->view()->setActive(false);
}

void collectButtons(engine::View* v, std::vector<engine::View*>& out, const engine::View* skip) {
  if (!v->activeSelf() || v == skip) return;
  if (auto* b = v->getComponent<engine::Button>(); b && b->interactable) out.push_back(v);
  for (const auto& c : v->children()) collectButtons(c.get(), out, skip);
}

}  // namespace

void UIController::onText(std::string_view text) {
  // The keys belong to the ad, or wait behind the loading overlay.
  if (GameAds::IsFullShowing() || overlayShown() || RewardPopupOpen()) return;
  if (definitionCard && definitionCard->IsOpen()) return;  // no typing behind the card
  // A tutorial's dialog holds the wheel as its overlay holds the pointer.
  if (TutorialController* tut = GameContext::current().tutorial; tut && tut->WaitsForConfirm())
    return;
  for (char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c)))
      KeyLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
}

void UIController::onKeyDown(engine::Key key) {
  if (keyTakenAbove(key) || keyCommand(key)) return;
  keyShortcut(key);
}

bool UIController::keyTakenAbove(engine::Key key) {
  using engine::Key;
  // The keys belong to the ad, or wait behind the loading overlay.
  if (GameAds::IsFullShowing() || overlayShown()) return true;
  if (definitionCard && definitionCard->IsOpen()) {
    definitionCard->OnKey(key);
    return true;
  }
  // The settings popup walks its own rows with the arrow keys.
  if (settingOpen_ && popupSetting)
    if (auto* setting = popupSetting->getComponent<PopupSetting>(); setting && setting->OnKey(key))
      return true;
  // A reward popup keeps the keys from the screen below; Escape closes it.
  if (RewardPopupOpen()) {
    if (key == Key::Escape) CloseTopRewardPopup();
    return true;
  }
  // Enter, Space and Escape confirm a tutorial's dialog; nothing else reaches behind it.
  if (TutorialController* tut = GameContext::current().tutorial; tut && tut->WaitsForConfirm()) {
    if (key == Key::Enter || key == Key::Space || key == Key::Escape)
      tut->KeyConfirm(key == Key::Escape);
    return true;
  }
  return false;
}

bool UIController::keyCommand(engine::Key key) {
  using engine::Key;
  switch (key) {
    case Key::Escape:
      keyEscape();
      return true;
    case Key::Enter:
      keyEnter();
      return true;
    case Key::Backspace:
      KeyBackspace();
      return true;
    case Key::Space:
      if (playingBoard(gameScreen)) {
        // Not under a tutorial: its guide follows the letters where they stand.
        if (TutorialController* tut = GameContext::current().tutorial; !tut || !tut->openStep())
          BtnSwapOnClick();
      } else {
        keyEnter();
      }
      return true;
    case Key::Tab:
      keyDefinitions();
      return true;
    case Key::Left:
      keyMoveFocus(-1, 0);
      return true;
    case Key::Right:
      keyMoveFocus(1, 0);
      return true;
    case Key::Up:
      keyMoveFocus(0, -1);
      return true;
    case Key::Down:
      keyMoveFocus(0, 1);
      return true;
    default:
      return false;
  }
}

void UIController::keyShortcut(engine::Key key) {
  using engine::Key;
  if (shown(PopupPolicy) || playingBoard(gameScreen)) return;
  if (key == Key::D && shown(completeScreen) && completeScreen1) {
    completeScreen1->ShowAnswerDefinitions();
    return;
  }
  if (settingOpen_) {
    if (key == Key::M) BtnMusicPointerUp();
    if (key == Key::S) BtnSoundPointerUp();
    return;
  }
  if (!loaded_ || !shown(mainScreen) || isSelectLevel || isDailyPuz) return;
  if (key == Key::L) BtnLvOnClick();
  if (key == Key::S) BtnSettingOnClick();
}

// --- On the wheel ------------------------------------------------------------------------------

void UIController::KeyLetter(char letter) {
  MapManager* board = playingBoard(gameScreen);
  if (!board || settingOpen_ || (game && shown(game->popupBonusWord))) return;
  BtnChar* btn = board->FindBtnChar(letter);
  if (!btn) return;
  if (board->isChoosing)
    board->OnBtnCharEnter(btn);
  else
    board->OnBtnCharDown(btn);
  hideElastic(board);
}

void UIController::KeyBackspace() {
  MapManager* board = playingBoard(gameScreen);
  if (!board || !board->isChoosing) return;
  const size_t n = board->lstBtnCharChoose.size();
  if (n >= 2) {
    // Going back onto the letter before the last one takes the last one back.
    board->OnBtnCharEnter(board->lstBtnCharChoose[n - 2]);
    hideElastic(board);
  } else {
    // A single letter taken back leaves nothing to judge: the trace ends quietly.
    board->OnBtnCharUp();
  }
}

void UIController::KeySubmit() {
  MapManager* board = playingBoard(gameScreen);
  if (board && board->isChoosing) board->OnBtnCharUp();
}

// Tab in a level: the definitions of the bonus words while their list is open, else of the
// answers found so far (nothing while a trace is under way or nothing is found yet).
void UIController::keyDefinitions() {
  MapManager* board = playingBoard(gameScreen);
  if (!board || board->isChoosing || settingOpen_) return;
  std::vector<std::string> words;
  if (game && shown(game->popupBonusWord)) {
    words = board->play().bonusWords();
  } else {
    for (const InfoWord& w : board->play().answers())
      if (w.isCheck) words.push_back(w.word);
  }
  ShowDefinitions(words);
}

// --- Screens -------------------------------------------------------------------------------------

bool UIController::keyEnter() {
  if (shown(PopupPolicy)) {
    if (auto* policy = PopupPolicy->getComponent<PolicyPopup>()) policy->Accept();
    return true;
  }
  if (settingOpen_) {
    BtnCloseSetting();
    return true;
  }
  if (MapManager* board = playingBoard(gameScreen)) {
    if (board->isChoosing) KeySubmit();
    return true;
  }
  if (shown(completeScreen)) {
    // Collect at a member's end, Next otherwise: whichever the screen shows.
    return clickIfShown(btnCollect) || clickIfShown(btnNextLv);
  }
  if (DailyPuzzleScreen* daily = GameContext::current().dailyPuzzleScreen) {
    // OK on the come-back-tomorrow popup, else the result's Next or the calendar's Play.
    if (daily->panelTomorrow && shown(daily->panelTomorrow->view())) {
      daily->BtnOkTomorrow();
      return true;
    }
    return clickIfShown(daily->isResult ? daily->btnNext : daily->btnPlay);
  }
  if (isSelectLevel) {
    // The focus keeps its place when a tile unfolds its levels; it goes when the list
    // closes for the chosen level.
    if (engine::View* target = focusedButton()) return clickIfShown(target);
    keyMoveFocus(0, 0);
    return true;
  }
  if (loaded_ && shown(mainScreen) && !isDailyPuz) {
    BtnPlayOnClick();
    return true;
  }
  return false;
}

bool UIController::keyEscape() {
  if (shown(PopupPolicy)) return false;
  if (settingOpen_) {
    BtnCloseSetting();
    return true;
  }
  if (isSelectLevel) {
    clearFocus();
    BtnBackLvOnClick();
    return true;
  }
  if (isDailyPuz && !shown(gameScreen)) {
    BtnBackDailyPuzOnClick();
    return true;
  }
  if (game && shown(game->popupBonusWord)) {
    game->BtnCloseBonusWord();
    return true;
  }
  // A trace under way (typed or with the mouse) is called off first; the next Escape leaves.
  if (MapManager* board = playingBoard(gameScreen); board && board->isChoosing) {
    board->CancelTrace();
    return true;
  }
  // A guided word is not left half-learnt: its overlay covers the back button too.
  if (TutorialController* tut = GameContext::current().tutorial; tut && tut->openStep())
    return true;
  if (shown(gameScreen)) {
    BtnBackGameOnClick();
    return true;
  }
  return false;
}

// The arrow keys walk the level list's buttons (member tiles and level buttons): left and
// right by one in list order, up and down to the nearest button of the row above or below on
// screen. The frame starts on the furthest level.
// The focus is kept as a place in that order, not as a view: the list's buttons come from a
// pool and are rebuilt under it.
std::vector<engine::View*> UIController::focusButtons() const {
  std::vector<engine::View*> buttons;
  UILevelScreen* list = GameContext::current().levelScreen;
  if (!isSelectLevel || !list || !shown(list->scrollView)) return buttons;
  collectButtons(list->scrollView, buttons, btnBackLv);
  return buttons;
}

engine::View* UIController::focusedButton() const {
  if (focusIndex_ < 0) return nullptr;
  const std::vector<engine::View*> buttons = focusButtons();
  if (buttons.empty()) return nullptr;
  return buttons[std::min(static_cast<size_t>(focusIndex_), buttons.size() - 1)];
}

namespace {

// The button a row up (dy < 0) or down (dy > 0) from `from` on screen: among the buttons of
// the nearest row in that direction, the one closest across. Rows of member tiles and rows of
// level buttons sit at different heights and widths, so a fixed step through the list order
// would land on the wrong one.
long buttonInNextRow(const std::vector<engine::View*>& buttons, long from, int dy) {
  constexpr float kSameRow = 30;  // layout units; centres of one row differ by less
  const engine::Vec2 at = buttons[static_cast<size_t>(from)]->canvasPosition();
  std::vector<engine::Vec2> centres;
  centres.reserve(buttons.size());
  for (const engine::View* b : buttons) centres.push_back(b->canvasPosition());
  // The nearest row beyond this one: the smallest vertical step past kSameRow.
  float rowStep = -1;
  for (const engine::Vec2& c : centres) {
    const float step = (at.y - c.y) * static_cast<float>(dy);  // > 0 in the wanted direction
    if (step > kSameRow && (rowStep < 0 || step < rowStep)) rowStep = step;
  }
  if (rowStep < 0) return from;
  long best = from;
  float bestDx = 0;
  for (size_t i = 0; i < centres.size(); ++i) {
    const float step = (at.y - centres[i].y) * static_cast<float>(dy);
    if (std::abs(step - rowStep) > kSameRow) continue;
    const float across = std::abs(centres[i].x - at.x);
    if (best == from || across < bestDx) {
      best = static_cast<long>(i);
      bestDx = across;
    }
  }
  return best;
}

}  // namespace

void UIController::keyMoveFocus(int dx, int dy) {
  const std::vector<engine::View*> buttons = focusButtons();
  if (buttons.empty()) return;
  long index;
  if (focusIndex_ < 0) {
    const int maxLevel = engine::current().prefs.getInt("MaxLevel", 1);
    auto f = std::find_if(buttons.begin(), buttons.end(), [maxLevel](const engine::View* b) {
      const LevelItem* item = b->getComponent<LevelItem>();
      return item && item->IdLevelShow + 1 == maxLevel;
    });
    index = f != buttons.end() ? f - buttons.begin() : 0;
  } else {
    const long last = static_cast<long>(buttons.size()) - 1;
    index = std::clamp(static_cast<long>(focusIndex_), 0L, last) + dx;
    if (dy != 0) index = buttonInNextRow(buttons, std::clamp(index, 0L, last), dy);
  }
  focusIndex_ = static_cast<int>(std::clamp(index, 0L, static_cast<long>(buttons.size()) - 1));
  engine::View* target = buttons[static_cast<size_t>(focusIndex_)];
  // Keep the focused button inside the list's window.
  if (engine::ScrollView* scroll = GameContext::current().levelScreen->Scroll()) {
    const engine::View* port = scroll->view();
    const float y = target->canvasPosition().y;
    const float top = port->canvasPosition().y + port->size().y / 2 - 80;
    const float bottom = port->canvasPosition().y - port->size().y / 2 + 80;
    if (y > top) scroll->setOffset(scroll->offset() - (y - top));
    if (y < bottom) scroll->setOffset(scroll->offset() + (bottom - y));
  }
  placeFocus();
}

void UIController::placeFocus() {
  if (!keyFocus) return;
  engine::View* target = focusedButton();
  if (!target || !keyFocus->parent()) {
    keyFocus->setActive(false);
    return;
  }
  const engine::Vec2 at = keyFocus->parent()->canvasToLocal(target->canvasPosition());
  keyFocus->setLocalPosition(at.x, at.y);
  // Around the button as drawn: the level grid is scaled up.
  const engine::Vec2 scale = target->localToCanvas().scaleMagnitude();
  const engine::Vec2 size =
      engine::Vec2{target->size().x * scale.x, target->size().y * scale.y} + engine::Vec2{18, 18};
  keyFocus->setSize(size);
  // The ring is four bars along the frame's edges, so the framed tile stays readable.
  for (const auto& side : keyFocus->children()) {
    const engine::Vec2 anchor = side->anchor();
    const float thickness = std::min(side->size().x, side->size().y);
    if (anchor.y != 0)
      side->setSize(size.x + thickness, thickness);
    else
      side->setSize(thickness, size.y + thickness);
  }
  keyFocus->setActive(true);
}

void UIController::clearFocus() {
  focusIndex_ = -1;
  if (keyFocus) keyFocus->setActive(false);
}
