/*
 * Builds the tutorial dialogs, guide lines, pointing hand and dark overlay, and fills a
 * TutorialController with pointers to them and to the parts of the screens and board it refers to.
 * Panels and confirm buttons are filed by the number of their Step, which ties a dialog to its
 * stage. The controller, game screen and board should be complete beforehand, because their
 * pointers are copied once and later changes to them are not picked up.
 */
#include "scene/tutorial_scene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/map_manager.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using namespace scene::ui;
using Step = TutorialController::Step;

constexpr Color kDialogAccent = Color::hex(0x6C4BD8);
constexpr int kCoinOrder = 46;  // above the lifted balance display

// Where a dialog sits: over the top of the screen for the guided words, low over the wheel
// when the grid is what it explains, in the middle otherwise.
enum class Place { Top, Low, Middle };

// The panel is the canvas-sized view that is switched on and off for a step. The plate is the
// smaller dialog view inside it, and content added later goes there so that it moves with the
// dialog.
struct Dialog {
  View* panel = nullptr;
  View* plate = nullptr;
};

Dialog buildDialog(View* root, Step step, float canvasHeight, Place place, Vec2 size,
                   const std::string& title, const std::string& body, engine::Text** bodyText) {
  View* panel = root->addChild("Step" + std::to_string(static_cast<int>(step)));
  panel->setSize(engine::kCanvasWidth, canvasHeight);
  panel->setSortingOrder(TutorialController::kPanelOrder);
  panel->setActive(false);
  // Top keeps 170 units between the dialog and the upper edge, Low keeps 120 above the lower edge,
  // whatever the dialog's height. With a canvas height of 1920, a Top bubble 190 high is centred
  // at 960 - 170 - 95 = 695, and a Low card 460 high at -960 + 120 + 230 = -610.
  const float y = place == Place::Top   ? canvasHeight / 2 - 170 - size.y / 2
                  : place == Place::Low ? -canvasHeight / 2 + 120 + size.y / 2
                                        : 140;
  View* dialog = panel->addChild("Dialog");
  dialog->setLocalPosition(0, y);
  dialog->setSize(size);
  addShadow(dialog, {0, 0}, size, ImageShape::RoundedRect, 48, 12);
  addShape(dialog, "Plate", {0, 0}, size, Color::white(), ImageShape::RoundedRect, 48);
  const bool titled = !title.empty();
  if (titled)
    addLabel(dialog, "Title", title, 58, {0, size.y / 2 - 70}, {size.x - 80, 80}, kDialogAccent);
  // A titled dialog gives up 280 of its height to the title and the confirm button. On a card 520
  // high the text spans 130 down to -110: the title's box ends at 150 and the button begins at
  // -110, so nothing overlaps. Without a title the text is centred and loses just 40.
  engine::Text* text = addLabel(dialog, "Body", body, 46, {0, titled ? 10.0f : 0.0f},
                                {size.x - 90, titled ? size.y - 280 : size.y - 40}, kInk, false);
  text->wrap = true;
  if (bodyText) *bodyText = text;
  return {panel, dialog};
}

// The button's centre sits 90 above the plate's lower edge, at y = -170 on a card 520 high. It is
// also stored under its step, so a second call for the same step would replace the first entry.
View* addConfirm(TutorialController* tut, Dialog d, Step step, const std::string& caption,
                 void (TutorialController::*onClick)()) {
  const Vec2 size = d.plate->size();
  View* button = addPillButton(d.plate, "BtnGet", {0, -size.y / 2 + 90}, {360, 120}, kGreen,
                               kGreenDark, caption, 54);
  button->getComponent<engine::Button>()->onClick.add(tut, onClick);
  tut->btnConfirm[static_cast<size_t>(step)] = button;
  return button;
}

// The line works in world coordinates, so its points are given as world positions and not relative
// to this view. It has no points yet and stays hidden.
engine::LineRenderer* buildGuide(View* root, const char* name) {
  View* v = root->addChild(name);
  v->setSortingOrder(TutorialController::kLiftOrder);
  auto* guide = v->addComponent<engine::LineRenderer>();
  guide->useWorldSpace = true;
  guide->startWidth = guide->endWidth = 18;
  guide->startColor = guide->endColor = Color::white().withAlpha(0.45f);
  v->setActive(false);
  return guide;
}

// A fingertip: a thin ring round the letter it points at, so the letter stays readable through
// it, with a dot below and to the right where the finger rests.
View* buildHand(View* root) {
  View* hand = root->addChild("Hand");
  hand->setSortingOrder(TutorialController::kPanelOrder);
  hand->setSize(150, 150);
  auto* ring = hand->addChild("Ring")->addComponent<engine::LineRenderer>();
  // Unlike the guides, the ring uses local coordinates, so it travels with the hand when the hand
  // is moved.
  ring->useWorldSpace = false;
  ring->startWidth = ring->endWidth = 8;
  ring->startColor = ring->endColor = Color::white().withAlpha(0.9f);
  constexpr int kSegments = 32;
  constexpr float kRadius = 70;
  // The loop includes kSegments itself: 33 points at steps of 11.25 degrees, the last falling on
  // the first again, which closes the circle. Stopping one earlier would leave a gap.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
    ring->points.push_back({kRadius * std::cos(a), kRadius * std::sin(a), 0});
  }
  addShape(hand, "Tip", {56, -56}, {44, 44}, Color::white(), ImageShape::Circle);
  hand->setActive(false);
  return hand;
}

// Files each panel in lstStep at its step's number, so that list must have a slot for every step
// used here. The two swipe dialogs, DailyGame1 and DailyMain get no confirm button of their own.
void buildDialogs(View* root, TutorialController* tut, float h) {
  auto set = [tut](Step s, View* panel) { tut->lstStep[static_cast<size_t>(s)] = panel; };
  const Vec2 bubble{900, 190}, card{860, 520}, low{900, 460};

  set(Step::FirstWord1, buildDialog(root, Step::FirstWord1, h, Place::Top, bubble, "",
                                    "Swipe the letters N, E and W to make a word!", nullptr)
                            .panel);
  set(Step::FirstWord2, buildDialog(root, Step::FirstWord2, h, Place::Top, bubble, "",
                                    "Great! Now swipe W and E.", nullptr)
                            .panel);

  struct Card {
    Step step;
    Place place;
    const char* title;
    const char* body;
    void (TutorialController::*confirm)();
  };
  // Each row is one dialog with its text and the method its button calls. A new explanation of
  // this kind needs just a row here, a Step value and a handler.
  const Card cards[] = {
      {Step::HintSwap, Place::Middle, "HINT AND SHUFFLE",
       "Stuck? The bulb reveals a letter. The arrows shuffle the wheel for a fresh look.",
       &TutorialController::BtnGetTut2Click},
      {Step::CoinWords, Place::Low, "COIN WORDS",
       "Find a word with coins on its squares and the coins are yours!",
       &TutorialController::BtnGetTut3Click},
      {Step::BullEyes, Place::Middle, "BULL'S-EYE",
       "Pick any square of the grid and the bull's-eye reveals its letter.",
       &TutorialController::BtnGetTutBullEyes},
      {Step::Rocket, Place::Middle, "ROCKET",
       "The rocket reveals up to five letters of the grid at once.",
       &TutorialController::BtnGetTutRocketClick},
      {Step::BonusWord, Place::Middle, "BONUS WORDS",
       "Real words that are not in the grid are kept here. Each one earns you a coin.",
       &TutorialController::BtnGetTutBonusWord},
      {Step::DailyGame2, Place::Low, "BUTTERFLIES",
       "Every word you find sets a butterfly free. Catch them to fill the bar and win stars!",
       &TutorialController::BtnGetTuttDailyPuzzleGame2},
      {Step::DailyScreen, Place::Middle, "MONTHLY PICTURES",
       "Your stars fill this month's picture. Finish it to win its coins!",
       &TutorialController::BtnGetTuttDailyPuzzleScreen1},
      {Step::Tip3Word, Place::Low, "FIND THE BUTTERFLY",
       "The butterfly sits on the highlighted word. Find it to catch the butterfly!",
       &TutorialController::BtnGetTip3WordNoButter},
  };
  for (const Card& c : cards) {
    // The place also picks the size: Low dialogs are 900 by 460, the others 860 by 520.
    const Dialog d = buildDialog(root, c.step, h, c.place, c.place == Place::Low ? low : card,
                                 c.title, c.body, nullptr);
    set(c.step, d.panel);
    addConfirm(tut, d, c.step, "GOT IT", c.confirm);
  }

  // The welcome gift: the same coins by either button.
  const Dialog gift = buildDialog(root, Step::WelcomeCoins, h, Place::Middle, {860, 640},
                                  "WELCOME GIFT", "", nullptr);
  set(Step::WelcomeCoins, gift.panel);
  // The body text was left empty to make room for this icon and the amount beside it.
  addIcon(gift.plate, "Coin", "icon/coin", {-120, 60}, 150, kGold);
  // The number comes from kWelcomeCoins, so the dialog follows the constant when it changes.
  addLabel(gift.plate, "Amount", std::to_string(TutorialController::kWelcomeCoins), 96, {80, 60},
           {300, 120}, kGoldDeep);
  addConfirm(tut, gift, Step::WelcomeCoins, "GET", &TutorialController::BtnGetTut4Click);
  // Placed 40 inside the corner of the 860 by 640 plate: 430 - 40 = 390 and 320 - 40 = 280. The
  // position is written out, so it has to be changed along with that size.
  View* close = addRoundButton(gift.plate, "BtnClose", {390, 280}, 96, kRose, "icon/close");
  close->getComponent<engine::Button>()->onClick.add(tut, &TutorialController::BtnExitTut4Click);
  tut->btnExitTut4 = close;

  // The body starts empty, and its Text goes to the controller, which can then set the words while
  // the game runs.
  const Dialog daily1 = buildDialog(root, Step::DailyGame1, h, Place::Top, {900, 210}, "", "",
                                    &tut->txtTutDailyGame1);
  set(Step::DailyGame1, daily1.panel);
  const Dialog dailyMain =
      buildDialog(root, Step::DailyMain, h, Place::Middle, {860, 360}, "DAILY PUZZLE",
                  "A new puzzle every day! Tap the button to play.", nullptr);
  set(Step::DailyMain, dailyMain.panel);
}

}  // namespace

// The parent must exist, but ui, game and board may each be null; the fields they would fill then
// keep their defaults. The returned component belongs to the Tutorials view.
TutorialController* BuildTutorials(View& parent, float canvasHeight, UIController* ui,
                                   UIGameScreen* game, MapManager* board) {
  View* root = parent.addChild("Tutorials");
  root->setSize(engine::kCanvasWidth, canvasHeight);
  auto* tut = root->addComponent<TutorialController>();
  tut->Attach(board, ui);

  View* overlay = root->addChild("BlackPanel");
  overlay->setSize(engine::kCanvasWidth, canvasHeight * 2);  // past any letterbox
  overlay->setSortingOrder(TutorialController::kOverlayOrder);
  // The overlay is active but fully transparent, so darkening the screen is a matter of raising
  // this image's alpha.
  tut->blackPanel = addImage(overlay, Color::black().withAlpha(0));

  buildDialogs(root, tut, canvasHeight);
  tut->line = buildGuide(root, "Line");
  tut->line2 = buildGuide(root, "Line2");
  tut->hand = buildHand(root);

  // A view without size that serves as a parent, giving the coins placed under it their sorting
  // order.
  View* coins = root->addChild("GroupEffCoin");
  coins->setSortingOrder(kCoinOrder);
  coins->setSize(0, 0);
  tut->groupEffCoin = coins;

  if (ui) {
    tut->effCoin = ui->effCoin;
    tut->btnDailyPuzzle = ui->btnDailyPuz;
    // Its tutorial is confirmed by the button itself.
    tut->btnConfirm[static_cast<size_t>(Step::DailyMain)] = ui->btnDailyPuz;
    tut->coinCounter = ui->coinCounter;
  }
  if (game) {
    tut->btnBonus = game->btnBonus;
    tut->btnHint = game->btnHint;
    tut->btnBull = game->btnBull;
    tut->btnRocket = game->btnRocket;
    tut->btnSwap = game->btnSwap;
  }
  if (board) {
    tut->boardCell = board->zone;
    // The wheel disc and the two trace lines are checked one by one, because their views can be
    // asked for only when the objects exist. The other board pointers are copied as they are, null
    // included.
    tut->circleTray = board->wheelDisc ? board->wheelDisc->view() : nullptr;
    tut->circle = board->circle;
    tut->traceLine = board->line ? board->line->view() : nullptr;
    tut->traceLine2 = board->line2 ? board->line2->view() : nullptr;
    tut->boardAnswer = board->trnsTxtChoose;
    tut->txtDone = board->trnsCharFly;
  }
  return tut;
}

}  // namespace scene
