// Keyboard play on the whole game scene (letters on the wheel, Backspace, Enter, Space, Escape,
// the screens' keys and the level list's focus), the developer-only no-video shortcut, and the
// system loading overlay.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/btn_char.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "flow/flow_fixture.h"
#include "ui/canvas_manager.h"
#include "ui/group_item.h"
#include "ui/level_item.h"
#include "ui/member_item.h"
#include "ui/ui_complete_screen.h"
#include "ui/ui_controller.h"
#include "ui/ui_level_screen.h"

namespace {

class Keyboard : public FlowTest {
 protected:
  void bootToMain() {
    prefs().setInt("Policy", 1);
    prefs().setInt("Tut1", 2);
    boot();
    ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
    h->runFor(1.2);
  }
  std::string traced() const { return game.board->txtChoose->text(); }
  bool found(const std::string& word) const {
    for (const InfoWord& w : game.board->play().answers())
      if (w.word == word) return w.isCheck;
    return false;
  }
  bool shown(const engine::View* v) const { return v && v->activeInHierarchy(); }
};

TEST_F(Keyboard, LettersTraceTheWheelBackspaceTakesOneBackEnterSubmits) {
  pointAt(0, 1, 1, 2);  // SEAT, EAT, TEA
  bootToMain();
  h->pressKey(engine::Key::Enter);  // Play
  ASSERT_TRUE(waitPlayable());

  h->typeText("sea");
  EXPECT_TRUE(game.board->isChoosing);
  EXPECT_EQ(traced(), "SEA");
  h->typeText("Q");  // not on the wheel: nothing
  EXPECT_EQ(traced(), "SEA");
  h->pressKey(engine::Key::Backspace);
  EXPECT_EQ(traced(), "SE");
  EXPECT_EQ(game.board->lstBtnCharChoose.size(), 2u);
  h->typeText("AT");
  EXPECT_EQ(traced(), "SEAT");
  h->typeText("E");  // every E is chosen already
  EXPECT_EQ(traced(), "SEAT");
  h->pressKey(engine::Key::Enter);
  EXPECT_FALSE(game.board->isChoosing);
  ASSERT_TRUE(h->runUntil([this] { return found("SEAT"); }, 2.0));

  // One letter taken back leaves nothing: the trace ends without a judgement.
  ASSERT_TRUE(waitPlayable());
  h->runFor(0.5);
  h->typeText("T");
  h->pressKey(engine::Key::Backspace);
  EXPECT_FALSE(game.board->isChoosing);
  EXPECT_EQ(played(SoundEffect::WrongWord), 0);  // no rejection
}

TEST_F(Keyboard, SpaceShufflesAndEscapeLeavesTheLevel) {
  pointAt(0, 1, 1, 2);
  bootToMain();
  h->pressKey(engine::Key::Space);  // Play, outside a level
  ASSERT_TRUE(waitPlayable());
  h->runFor(0.6);
  h->pressKey(engine::Key::Space);
  EXPECT_TRUE(game.ui->isSwap);
  ASSERT_TRUE(h->runUntil([this] { return !game.ui->isSwap; }, 2.0));
  h->typeText(" ");  // the space that also arrives as text is no letter
  EXPECT_FALSE(game.board->isChoosing);

  h->pressKey(engine::Key::Escape);
  EXPECT_FALSE(game.board->isPlaying);
  ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->mainScreen); }, 2.0));
  h->typeText("SEAT");  // no level in play: the letters go nowhere
  EXPECT_FALSE(game.board->isChoosing);
}

TEST_F(Keyboard, EscapeCallsOffATraceAndTheNextOneLeavesTheLevel) {
  pointAt(0, 1, 1, 2);
  bootToMain();
  h->pressKey(engine::Key::Enter);
  ASSERT_TRUE(waitPlayable());
  h->runFor(0.6);
  const int coins = prefs().getInt("Coin", 0);
  // Typed and with the mouse (the finger still down when Escape comes): neither is judged.
  for (bool typed : {true, false}) {
    if (typed) {
      h->typeText("SEA");
    } else {
      h->press(game.board->FindBtnChar('E')->view());
      h->enter(game.board->FindBtnChar('A')->view());
    }
    ASSERT_TRUE(game.board->isChoosing);
    h->pressKey(engine::Key::Escape);
    EXPECT_FALSE(game.board->isChoosing) << typed;
    EXPECT_TRUE(game.board->isPlaying) << typed;
    if (!typed) h->release();
    h->runFor(0.3);
    EXPECT_EQ(traced(), "") << typed;
    for (BtnChar* b : game.board->lstBtnChar) EXPECT_FALSE(b->isChoose) << typed;
  }
  EXPECT_FALSE(found("SEA"));
  EXPECT_EQ(played(SoundEffect::WrongWord), 0);
  EXPECT_EQ(prefs().getInt("Coin", 0), coins);

  h->pressKey(engine::Key::Escape);
  EXPECT_FALSE(game.board->isPlaying);
  ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->mainScreen); }, 2.0));
}

TEST_F(Keyboard, TheWholeRoadFromTheNoticeToTheNextLevel) {
  pointAt(0, 2, 0, 4);
  prefs().setInt("Tut1", 2);
  boot();
  h->runFor(0.5);
  h->typeText("L");  // only the notice responds
  h->pressKey(engine::Key::L);
  EXPECT_FALSE(game.ui->isSelectLevel);
  h->pressKey(engine::Key::Enter);  // accept
  EXPECT_EQ(prefs().getInt("Policy", 0), 1);
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  h->runFor(1.0);

  h->pressKey(engine::Key::S);  // settings
  h->runFor(0.6);
  ASSERT_TRUE(game.ui->isSettingOpen());
  h->pressKey(engine::Key::M);
  h->pressKey(engine::Key::S);
  EXPECT_EQ(prefs().getInt("Music", 1), 0);
  EXPECT_EQ(prefs().getInt("Sound", 1), 0);
  h->pressKey(engine::Key::Escape);
  h->runFor(0.9);
  EXPECT_FALSE(shown(game.ui->popupSetting));

  h->pressKey(engine::Key::Enter);
  ASSERT_TRUE(waitPlayable());
  h->typeText("SUN");
  h->pressKey(engine::Key::Enter);
  ASSERT_TRUE(h->runUntil([this] { return shown(game.ui->completeScreen); }, 3.0));
  const int opened = game.board->levelGeneration();
  // Next shows once its clip has brought it in; Enter before that does nothing.
  h->pressKey(engine::Key::Enter);
  ASSERT_TRUE(h->runUntil(
      [&] {
        h->pressKey(engine::Key::Enter);
        return game.board->levelGeneration() != opened;
      },
      6.0));
  EXPECT_EQ(game.board->levelShow, 5);
}

TEST_F(Keyboard, ArrowsWalkTheLevelListAndEnterReplaysTheChosenLevel) {
  pointAt(0, 2, 0, 4);  // furthest level 4, the first of Noon
  prefs().setInt("MaxMember", 2);
  bootToMain();
  h->pressKey(engine::Key::L);
  ASSERT_TRUE(game.ui->isSelectLevel);
  h->runFor(1.0);
  h->pressKey(engine::Key::Right);  // the frame starts on the furthest level
  ASSERT_TRUE(shown(game.ui->keyFocus));
  engine::View* furthest = nullptr;
  for (LevelItem* item : game.levels->view()->getComponentsInChildren<LevelItem>())
    if (item->IdLevelShow == 3) furthest = item->view();
  ASSERT_NE(furthest, nullptr);
  EXPECT_NEAR(game.ui->keyFocus->canvasPosition().x, furthest->canvasPosition().x, 1);
  EXPECT_NEAR(game.ui->keyFocus->canvasPosition().y, furthest->canvasPosition().y, 1);

  // Left walks back over the member tiles of the row (the Noon tile, then the Dawn tile).
  h->pressKey(engine::Key::Left);
  h->pressKey(engine::Key::Left);
  h->pressKey(engine::Key::Enter);  // unfolds Dawn
  h->runFor(0.4);
  h->pressKey(engine::Key::Right);  // Noon's tile
  h->pressKey(engine::Key::Right);  // Dawn's first level
  h->pressKey(engine::Key::Enter);
  EXPECT_FALSE(game.ui->isSelectLevel);
  ASSERT_TRUE(waitPlayable());
  EXPECT_EQ(game.board->levelShow, 1);
  EXPECT_EQ(prefs().getInt("MaxLevel", 1), 4);
  EXPECT_FALSE(shown(game.ui->keyFocus));
}

TEST_F(Keyboard, UpAndDownGoToTheNearestButtonOfTheRowAboveOrBelowAndTheRingLeavesItReadable) {
  pointAt(0, 1, 2, 3);  // furthest level 3, the last of Dawn
  bootToMain();
  h->pressKey(engine::Key::L);
  h->runFor(1.0);
  h->pressKey(engine::Key::Right);  // the frame starts on level 3
  std::vector<engine::View*> levels;
  for (LevelItem* item : game.levels->view()->getComponentsInChildren<LevelItem>())
    levels.push_back(item->view());
  ASSERT_EQ(levels.size(), 3u);
  auto framed = [this](const engine::View* v) {
    const engine::Vec2 a = game.ui->keyFocus->canvasPosition(), b = v->canvasPosition();
    return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
  };
  ASSERT_TRUE(framed(levels[2]));
  // The ring goes around the disc as drawn (the grid is scaled up) and is hollow: its sides
  // are thin bars, the middle shows the level.
  const float drawn = levels[2]->size().x * levels[2]->localToCanvas().scaleMagnitude().x;
  EXPECT_GT(game.ui->keyFocus->size().x, drawn);
  ASSERT_EQ(game.ui->keyFocus->childCount(), 4u);
  for (const auto& side : game.ui->keyFocus->children())
    EXPECT_LE(std::min(side->size().x, side->size().y), 10.0f);

  h->pressKey(engine::Key::Up);  // the row of member tiles: Dawn's is the one open
  engine::View* dawn = game.levels->lstGroupItem.at(0)->lstMember.at(0)->imgMember->view();
  EXPECT_TRUE(framed(dawn));
  h->pressKey(engine::Key::Down);  // back down, onto the level right under the tile
  const engine::View* under = *std::min_element(
      levels.begin(), levels.end(), [dawn](const engine::View* a, const engine::View* b) {
        return std::abs(a->canvasPosition().x - dawn->canvasPosition().x) <
               std::abs(b->canvasPosition().x - dawn->canvasPosition().x);
      });
  EXPECT_TRUE(framed(under));
  h->pressKey(engine::Key::Down);  // nothing open below: the frame stays
  EXPECT_TRUE(framed(under));
}

TEST_F(Keyboard, TheNoVideoShortcutIsForDevelopersOnly) {
  bootToMain();
  auto notice = engine::View::make("NoVideoTemplate");
  notice->addChild("Panel");
  game.ui->popupNoRewardAds = notice.get();
  auto copies = [this] {
    int n = 0;
    for (const auto& c : game.ui->view()->children()) n += c->name() == "NoVideoTemplate";
    return n;
  };
  h->pressKey(engine::Key::N);
  h->typeText("N");
  EXPECT_EQ(copies(), 0);
  game.ui->devNoVideoShortcut = true;
  h->pressKey(engine::Key::N);
  EXPECT_EQ(copies(), 1);
  EXPECT_TRUE(shown(game.ui->groupPopup));
  game.ui->popupNoRewardAds = nullptr;
}

TEST(SystemLoadingPopup, DotsFollowTheRealTimeAndTheFontTheCanvas) {
  struct Case {
    double t;
    const char* text;
  };
  for (Case c : {Case{0.0, "Loading.  "}, Case{0.99, "Loading.  "}, Case{1.0, "Loading.. "},
                 Case{2.5, "Loading..."}, Case{3.2, "Loading.  "}, Case{7.0, "Loading.. "}})
    EXPECT_EQ(SystemLoadingPopup::TextAt(c.t), c.text) << c.t;
  EXPECT_FLOAT_EQ(SystemLoadingPopup::FontSizeFor(nullptr), 80.0f);
  auto canvas = engine::View::make("Canvas");
  canvas->setSize(1080, 1920);
  EXPECT_FLOAT_EQ(SystemLoadingPopup::FontSizeFor(canvas.get()), 80.0f);
  canvas->setSize(540, 960);
  EXPECT_FLOAT_EQ(SystemLoadingPopup::FontSizeFor(canvas.get()), 40.0f);
}

TEST_F(Keyboard, TheLoadingOverlayIsMadeOnceOverEverythingAndBlocksThePointer) {
  bootToMain();
  CanvasManager::ShowSystemLoadingPopup(true);
  engine::View* overlay = CanvasManager::sSystemLoadingPopup();
  ASSERT_NE(overlay, nullptr);
  h->runFrames(2);
  EXPECT_TRUE(overlay->activeInHierarchy());
  EXPECT_EQ(overlay->parent(), game.ui->view());
  EXPECT_EQ(overlay->siblingIndex(), static_cast<int>(overlay->parent()->childCount()) - 1);
  EXPECT_TRUE(
      overlay->find("WaitText")->getComponent<engine::Text>()->text().starts_with("Loading."));
  h->tap(game.ui->btnPlay);
  EXPECT_FALSE(game.board->isPlaying);
  CanvasManager::ShowSystemLoadingPopup(false);
  CanvasManager::ShowSystemLoadingPopup(true);
  EXPECT_EQ(CanvasManager::sSystemLoadingPopup(), overlay);
  CanvasManager::ShowSystemLoadingPopup(false);
  EXPECT_FALSE(overlay->activeInHierarchy());
  h->tap(game.ui->btnPlay);
  EXPECT_TRUE(game.board->isPlaying);
}

}  // namespace
