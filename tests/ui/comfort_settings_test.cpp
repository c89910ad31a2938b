// The comfort settings on the whole game scene: the settings rows by keyboard and pointer and
// their stored keys, the stored values applied at start, the text size keeping every screen
// inside the canvas, and the marks that tell cells and levels apart by shape.
#include <set>
#include <vector>

#include "board/cell.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "flow/flow_fixture.h"
#include "ui/accessibility_look.h"
#include "ui/level_item.h"
#include "ui/popups/popup_setting.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

class Comfort : public FlowTest {
 protected:
  void bootToMain() {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    boot();
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    h->runFor(1.2);
  }
  PopupSetting* setting() const { return game.ui->popupSetting->getComponent<PopupSetting>(); }
  AccessibilityLook* look() const { return game.ui->view()->getComponent<AccessibilityLook>(); }
  void openSettings() {
    h->pressKey(engine::Key::S);
    h->runFor(0.8);  // the panel has popped in
  }
  static std::string label(const engine::Text* t) { return t ? t->text() : ""; }
  static bool shown(const engine::View* v) { return v && v->activeInHierarchy(); }
};

TEST_F(Comfort, SettingsRowsStoreTheirValuesByKeyboardAndPointer) {
  bootToMain();
  openSettings();
  ASSERT_TRUE(game.ui->popupSetting->activeSelf());
  using engine::Key;
  // Music, Sound, Text size, High contrast, Less motion: one row down each time.
  for (Key k : {Key::Down, Key::Left, Key::Down, Key::Left, Key::Left, Key::Down, Key::Right,
                Key::Right, Key::Right, Key::Down, Key::Right, Key::Right, Key::Down, Key::Right})
    h->pressKey(k);
  EXPECT_EQ(prefs().getInt("MusicVolume", -1), 90);
  EXPECT_EQ(prefs().getInt("SoundVolume", -1), 80);
  EXPECT_EQ(prefs().getInt("UiScale", -1), 130);     // clamped at the largest step
  EXPECT_EQ(prefs().getInt("HighContrast", -1), 1);  // a second Right leaves it on
  EXPECT_EQ(prefs().getInt("ReducedMotion", -1), 1);
  EXPECT_TRUE(shown(setting()->rowFocus));
  EXPECT_TRUE(engine::current().renderStyle.textPlates);

  h->pressKey(Key::Space);  // flips the focused switch
  EXPECT_EQ(prefs().getInt("ReducedMotion", -1), 0);
  h->pressKey(Key::Left);  // a switch already off stays off
  EXPECT_EQ(prefs().getInt("ReducedMotion", -1), 0);

  // The pointer reaches the same rows; the values on show follow.
  h->tap(setting()->btnSound->find("BtnDown"));
  h->tap(setting()->btnUiScale->find("BtnDown"));
  EXPECT_EQ(prefs().getInt("SoundVolume", -1), 70);
  EXPECT_EQ(prefs().getInt("UiScale", -1), 115);
  EXPECT_EQ(label(setting()->txtSoundVolume), "70%");
  EXPECT_EQ(label(setting()->txtMusicVolume), "90%");
  EXPECT_EQ(label(setting()->txtUiScale), "115%");
  EXPECT_EQ(prefs().getInt("Sound", 1), 1);  // the volume buttons leave the switch alone

  h->pressKey(Key::Enter);  // still closes the popup
  EXPECT_TRUE(h->runUntil([this] { return !game.ui->popupSetting->activeSelf(); }, 1.0));
}

TEST_F(Comfort, StoredValuesAreMendedAndAppliedAtStart) {
  struct Stored {
    const char* key;
    int value;
  };
  // A hand-edited store: out of range and between steps.
  for (Stored s : {Stored{"UiScale", 124}, Stored{"HighContrast", 7}, Stored{"MusicVolume", 40},
                   Stored{"SoundVolume", 250}, Stored{"ReducedMotion", -3}})
    prefs().setInt(s.key, s.value);
  bootToMain();
  EXPECT_TRUE(engine::current().renderStyle.textPlates);
  EXPECT_FLOAT_EQ(look()->AppliedScale(game.ui->btnPlay), 1.3f);
  openSettings();
  EXPECT_EQ(label(setting()->txtUiScale), "130%");
  EXPECT_EQ(label(setting()->txtMusicVolume), "40%");
  EXPECT_EQ(label(setting()->txtSoundVolume), "100%");
  EXPECT_TRUE(setting()->contrastOn->activeSelf());
  EXPECT_TRUE(setting()->motionOff->activeSelf());  // below range: off
}

// Every drawn view (an image with colour or a text with letters) of a subtree, with its
// rectangle on the canvas.
struct Drawn {
  const engine::View* view;
  engine::Vec2 min, max;
};

void collectDrawn(const engine::View* v, std::vector<Drawn>& out) {
  if (!v->activeSelf()) return;
  const auto* img = v->getComponent<engine::Image>();
  const auto* text = v->getComponent<engine::Text>();
  if ((img && img->color.a > 0.01f) || (text && !text->text().empty() && text->color.a > 0.01f)) {
    const engine::Affine m = v->localToCanvas();
    const engine::Vec2 h = v->size() * 0.5f;
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (engine::Vec2 c : {engine::Vec2{-h.x, -h.y}, engine::Vec2{h.x, -h.y},
                           engine::Vec2{h.x, h.y}, engine::Vec2{-h.x, h.y}}) {
      const engine::Vec2 p = m.apply(c);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out.push_back({v, lo, hi});
  }
  for (const auto& c : v->children()) collectDrawn(c.get(), out);
}

TEST_F(Comfort, TheLargestTextSizeKeepsEveryScreenInsideTheCanvas) {
  pointAt(0, 1, 1, 2);
  bootToMain();
  const engine::Vec2 half = h->app().canvasSize() * 0.5f;
  auto inside = [&](const Drawn& d) {
    return d.min.x >= -half.x - 0.5f && d.max.x <= half.x + 0.5f && d.min.y >= -half.y - 0.5f &&
           d.max.y <= half.y + 0.5f;
  };
  // What lies inside the canvas at the plain size must stay inside at the largest.
  auto check = [&](const char* screen) {
    SCOPED_TRACE(screen);
    prefs().setInt("UiScale", 100);
    look()->Apply();
    std::vector<Drawn> before;
    collectDrawn(game.ui->view(), before);
    std::set<const engine::View*> wasInside;
    for (const Drawn& d : before)
      if (inside(d)) wasInside.insert(d.view);
    prefs().setInt("UiScale", 130);
    look()->Apply();
    std::vector<Drawn> after;
    collectDrawn(game.ui->view(), after);
    int grown = 0;
    for (const Drawn& d : after) {
      if (!wasInside.count(d.view)) continue;
      EXPECT_TRUE(inside(d)) << d.view->name() << " leaves the canvas";
      ++grown;
    }
    EXPECT_GT(grown, 0);
  };
  check("main screen");
  EXPECT_GT(look()->AppliedScale(game.ui->btnPlay), 1.2f);

  openSettings();
  check("settings");
  EXPECT_GT(look()->AppliedScale(setting()->panel), 1.1f);
  h->pressKey(engine::Key::Escape);
  h->runFor(0.6);

  h->pressKey(engine::Key::Enter);  // Play
  ASSERT_TRUE(waitPlayable());
  h->runFor(1.0);
  check("game screen");
  EXPECT_GT(look()->AppliedScale(game.game->btnHint), 1.0f);
}

TEST_F(Comfort, InHighContrastRevealedCellsAndLockedLevelsCarryAMark) {
  pointAt(0, 1, 1, 2);  // SEAT, EAT, TEA; levels from 3 on are locked
  prefs().setInt("HighContrast", 1);
  bootToMain();
  h->pressKey(engine::Key::Enter);
  ASSERT_TRUE(waitPlayable());
  h->runFor(0.6);
  trace("EAT");
  h->runFor(1.5);

  std::vector<Cell*> found, hidden;
  for (Cell* c : game.board->lstCellAll) {
    if (!c->isAnswer) continue;
    (c->isCheck() ? found : hidden).push_back(c);
  }
  ASSERT_FALSE(found.empty());
  ASSERT_GE(hidden.size(), 2u);
  Cell* revealed = hidden.back();
  revealed->ShowRevealedLetter();
  hidden.pop_back();
  // Found: tinted plate, no mark. Revealed: a mark, no tint. Hidden: neither, and no letter.
  for (Cell* c : found) {
    EXPECT_FALSE(shown(c->revealMark));
    EXPECT_GT(c->imgColor->color.a, 0.5f);
  }
  EXPECT_TRUE(shown(revealed->revealMark));
  // A dot in the corner that leaves the letter readable: a fifth of the square.
  EXPECT_NEAR(revealed->revealMark->size().x, revealed->view()->size().x * 0.2f, 0.5f);
  EXPECT_LT(revealed->imgColor->color.a, 0.01f);
  for (Cell* c : hidden) {
    EXPECT_FALSE(shown(c->revealMark));
    EXPECT_LT(c->txtChar->color.a, 0.01f);
  }

  // The plain look keeps today's cells: no mark.
  prefs().setInt("HighContrast", 0);
  hidden.back()->ShowRevealedLetter();
  EXPECT_FALSE(shown(hidden.back()->revealMark));
  prefs().setInt("HighContrast", 1);

  h->pressKey(engine::Key::Escape);  // back to the main screen
  h->runFor(1.0);
  h->pressKey(engine::Key::L);
  h->runFor(1.5);
  int locked = 0, open = 0;
  std::vector<engine::View*> stack{game.ui->levelScreen};
  while (!stack.empty()) {
    engine::View* v = stack.back();
    stack.pop_back();
    if (!v->activeInHierarchy()) continue;
    if (auto* item = v->getComponent<LevelItem>()) {
      const bool isLocked = item->IdLevelShow + 1 > prefs().getInt("MaxLevel", 1);
      EXPECT_EQ(shown(item->lockMark), isLocked) << item->IdLevelShow;
      (isLocked ? locked : open)++;
    }
    for (const auto& c : v->children()) stack.push_back(c.get());
  }
  EXPECT_GT(open, 0);
  EXPECT_GT(locked, 0);
}

}  // namespace
