/*
 * Assembles the daily puzzle area as a tree of views: a board of four pictures, a Play and a Next
 * button, a bonus counter, result stars and a popup. It holds almost no behaviour of its own. The
 * builders create views, set their starting look and store pointers to them in a DailyPuzzleScreen
 * component and one ItemDailyPuzzle per picture, which also receive the clicks. The screen
 * component is attached before the helpers run, because they write into its fields and bind
 * buttons to it. The root comes back inactive, so the caller has to activate it.
 */
#include "scene/daily_puzzle_scene.h"

#include <string>

#include "daily/monthly_rewards.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/ad_banner.h"
#include "ui/daily_puzzle_screen.h"
#include "ui/item_daily_puzzle.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using namespace scene::ui;

constexpr int kScreenOrder = 15;  // over the screens, under the top bar
// Between the screen's 15 and the top bar's 20, so a star in flight passes over the board but
// under the bar. Keep these three orders in step with those in controller_scene.cpp.
constexpr int kStarsOrder = 18;
constexpr int kTomorrowOrder = 28;  // the popup dims the top bar and the banner too
constexpr Color kPlateCream = Color::hex(0xFFF6E8);
constexpr Color kBarTrack = Color::hex(0x3A4256);

// The result is used without a null check, so pass only views that carry an Image, such as those
// from addShape; a bare addChild view has none.
engine::Image* imageOf(View* v) { return v->getComponent<engine::Image>(); }

void outline(View* v, float width, Color color) {
  imageOf(v)->outlineWidth = width;
  imageOf(v)->outlineColor = color;
}

void starGlyph(View* parent, const char* name, Vec2 at, float size) {
  addIcon(parent, name, "icon/star", at, size, kGold);
}

// Index counts from 0 and must be valid in daily::kRewardPictures, which is read further down. The
// id keeps it as is, while the view's name is one higher: index 2 gives "ItemDaily3". Children are
// added back to front, since later siblings cover earlier ones.
ItemDailyPuzzle* buildItem(View* boardView, int index, Vec2 at) {
  View* root = boardView->addChild("ItemDaily" + std::to_string(index + 1));
  root->setLocalPosition(at.x, at.y);
  root->setSize(440, 500);
  auto* item = root->addComponent<ItemDailyPuzzle>();
  item->id = index;

  View* frame =
      addShape(root, "Frame", {0, 50}, {420, 340}, Color::white(), ImageShape::RoundedRect, 34);
  outline(frame, 6, kGold);
  View* shadow = addShape(root, "ImgShadow", {0, 50}, {396, 316}, Color::white());
  imageOf(shadow)->preserveAspect = true;
  item->imgShadow = imageOf(shadow);
  // Same place and size as the shadow, so the two pictures line up. It starts fully transparent,
  // leaving only the shadow visible until its alpha is raised.
  View* real = addShape(root, "ImgReal", {0, 50}, {396, 316}, Color::white().withAlpha(0));
  imageOf(real)->preserveAspect = true;
  item->imgReal = imageOf(real);

  // Wide enough for "+200" clear of the coin, with its plate too in high contrast.
  View* reward = addShape(root, "Reward", {140, 215}, {200, 70}, kInk, ImageShape::RoundedRect, 35);
  outline(reward, 4, kGold);
  addIcon(reward, "Coin", "icon/coin", {-66, 0}, 54, kGold);
  item->txtCoin = addLabel(reward, "TxtCoin", "+0", 36, {22, 0}, {128, 56});

  View* bar = root->addChild("ProgressBar");
  bar->setLocalPosition(0, -175);
  bar->setSize(360, 56);
  addShape(bar, "Track", {-10, 0}, {330, 46}, kBarTrack, ImageShape::RoundedRect, 23);
  View* fill =
      addShape(bar, "Fill", {-10, 0}, {330, 46}, Color::white(), ImageShape::RoundedRect, 23);
  imageOf(fill)->gradient = {{kGold, kGoldDeep, kGoldDeep, kGold}};
  // The bar grows by revealing part of a full-width image instead of resizing it, so the fill must
  // match the track's rectangle. A fillAmount of 0.5 shows half of the 330 units.
  imageOf(fill)->fillMethod = engine::FillMethod::Horizontal;
  imageOf(fill)->fillAmount = 0;
  item->progress = imageOf(fill);
  item->txtProgress = addLabel(bar, "TxtProgress", "0/0", 36, {-10, 0}, {300, 46});
  starGlyph(bar, "Star", {170, 0}, 76);
  // An empty marker at the centre of the star icon above, giving the item a position to aim at.
  // Move both together.
  View* starPos = bar->addChild("StarPos");
  starPos->setLocalPosition(170, 0);
  starPos->setSize(0, 0);
  item->starPos = starPos;
  item->progressBar = bar;

  // Tall enough to hide the frame and the progress bar together: it spans y -280 to 220, and the
  // bar sits at -175.
  View* lock = addShape(root, "ObjLock", {0, -30}, {430, 500}, kInk.withAlpha(0.96f),
                        ImageShape::RoundedRect, 36);
  addIcon(lock, "Lock", "icon/lock", {0, 40}, 130, Color::white());
  const daily::RewardPicture& values = daily::kRewardPictures[static_cast<size_t>(index)];
  // The zero-based index names the picture before this one: the third item, index 2, reads "FILL
  // PICTURE 2".
  addLabel(lock, "Needs", "FILL PICTURE " + std::to_string(index), 36, {0, -80}, {400, 48},
           Color::white().withAlpha(0.8f));
  // A coin value of 200 becomes "+200 COINS".
  std::string rewardText = std::to_string(values.coin);
  rewardText.insert(0, 1, '+');
  rewardText.append(" COINS");
  addLabel(lock, "Reward", rewardText, 36, {0, -130}, {400, 48}, kGold);
  item->objLock = lock;
  reward->setAsLastSibling();  // the reward shows on a locked picture too
  return item;
}

View* buildPlayButton(View* root, DailyPuzzleScreen* screen, float y) {
  engine::Text* caption = nullptr;
  View* play =
      addPillButton(root, "BtnPlay", {0, y}, {600, 200}, kGreen, kGreenDark, "PLAY", 90, &caption);
  // Shifts the word right to make room for the calendar face, which covers x -260 to -100 of the
  // button. It relies on addPillButton having filled in the caption pointer.
  caption->view()->setLocalPosition(80, 2);
  // The play button's calendar face: this month's picture under the short month and the day.
  View* face = addShape(play, "Calendar", {-180, 0}, {160, 160}, Color::white(),
                        ImageShape::RoundedRect, 26);
  View* picture = addShape(face, "ImgMonth", {0, -12}, {144, 116}, Color::white());
  imageOf(picture)->preserveAspect = true;
  imageOf(picture)->color = Color::white().withAlpha(0.5f);  // the day reads over it
  screen->imgMonth = imageOf(picture);
  // The month is 46 units: the play button rests at 0.8 of its size.
  View* band = addShape(face, "Band", {0, 54}, {160, 52}, kRose, ImageShape::RoundedRect, 22);
  screen->txtMonthBtn = addLabel(band, "TxtMonthBtn", "", 46, {0, 0}, {150, 50});
  screen->txtDay = addLabel(face, "TxtDay", "", 64, {0, -18}, {150, 90}, kInk);
  // Sits on the calendar's lower right corner, and is added after the face so that it draws on
  // top.
  View* tick = addShape(play, "GreenTick", {-110, -62}, {70, 70}, kGreen, ImageShape::Circle);
  outline(tick, 5, Color::white());
  addIcon(tick, "Check", "icon/check", {0, 0}, 46, Color::white());
  tick->setActive(false);
  screen->greenTick = tick;
  play->getComponent<engine::Button>()->onClick.add(screen, &DailyPuzzleScreen::BtnPlayOnClick);
  return play;
}

void buildTomorrowPopup(View* root, DailyPuzzleScreen* screen, float canvasHeight) {
  // Covers the whole canvas and takes the touches, so nothing beneath reacts while the popup is
  // open. Its colour starts at alpha 0; the dimming appears only once the stored Image is made
  // more opaque.
  View* panel =
      addShape(root, "PanelTomorrow", {0, 0}, {1080, canvasHeight}, Color::black().withAlpha(0));
  panel->setSortingOrder(kTomorrowOrder);
  panel->setBlocksRaycasts(true);
  View* popup = addShape(panel, "BoardTomorrow", {0, 40}, {860, 600}, kPlateCream,
                         ImageShape::RoundedRect, 60);
  outline(popup, 8, kGold);
  addIcon(popup, "Calendar", "icon/calendar", {0, 170}, 140, kCoral);
  addLabel(popup, "Title", "COME BACK TOMORROW", 56, {0, 50}, {800, 80}, kInk);
  addLabel(popup, "Text", "Today's puzzle is solved.", 38, {0, -20}, {800, 56}, kInk, false);
  addLabel(popup, "Text2", "A new one waits tomorrow.", 38, {0, -70}, {800, 56}, kInk, false);
  View* ok =
      addPillButton(popup, "BtnOkTomorrow", {0, -190}, {340, 120}, kGreen, kGreenDark, "OK", 60);
  ok->getComponent<engine::Button>()->onClick.add(screen, &DailyPuzzleScreen::BtnOkTomorrow);
  View* close = addRoundButton(popup, "BtnCloseTomorrow", {380, 260}, 96, kRose, "icon/close");
  close->getComponent<engine::Button>()->onClick.add(screen,
                                                     &DailyPuzzleScreen::BtnClosePopupTomorrow);
  panel->setActive(false);
  screen->panelTomorrow = imageOf(panel);
  screen->boardTomorrow = popup;
}

}  // namespace

DailyPuzzleScreen* BuildDailyPuzzleScreen(View& parent, float canvasHeight) {
  // The origin is the canvas centre, so a height of 1920 puts the top edge at 960. The title and
  // buttons follow the edges while the board stays fixed, so a shorter canvas brings them closer
  // to it.
  const float top = canvasHeight / 2;
  View* root = parent.addChild("DailyPuzzleScreen");
  root->setActive(false);
  root->setSize(engine::kCanvasWidth, canvasHeight);
  root->setSortingOrder(kScreenOrder);
  root->setBlocksRaycasts(true);
  auto* screen = root->addComponent<DailyPuzzleScreen>();
  auto* sky = addImage(root, Color::white());
  sky->gradient = {
      {Color::hex(0xA8D8FF), Color::hex(0xC9B8FF), Color::hex(0xFFB8C9), Color::hex(0xFFD9A8)}};

  View* board = addShape(root, "Board", {0, 25}, {1000, 1130}, kPlateCream.withAlpha(0.92f),
                         ImageShape::RoundedRect, 60);
  outline(board, 8, Color::white());
  screen->board = board;
  // Row by row from the top left. The loop's k is both the list position and the item's id, so
  // lstItemDaily[k] has id k.
  const Vec2 spots[4] = {{-240, 285}, {240, 285}, {-240, -245}, {240, -245}};
  for (int k = 0; k < 4; ++k) screen->lstItemDaily.push_back(buildItem(board, k, spots[k]));

  // The month's name on a ribbon over the board's top edge.
  View* title =
      addShape(root, "Title", {0, top - 250}, {760, 130}, kCoral, ImageShape::RoundedRect, 65);
  outline(title, 6, Color::white());
  screen->txtMonth = addLabel(title, "TxtMonth", "", 68, {0, 2}, {720, 110});
  screen->title = title;

  View* bonus = addShape(root, "BonusWord", {-760, -610}, {330, 110}, kInk.withAlpha(0.85f),
                         ImageShape::RoundedRect, 55);
  outline(bonus, 5, kGold);
  addLabel(bonus, "Caption", "BONUS", 36, {-40, 0}, {180, 50}, kGold);
  addIcon(bonus, "Coin", "icon/coin", {70, 0}, 64, kGold);
  screen->txtBonusWord = addLabel(bonus, "TxtBonusWord", "0", 40, {130, 0}, {80, 56});
  screen->bonusWord = bonus;
  // Must match the x the counter is built at. At 330 wide it then ends at -595, beyond the
  // canvas's left edge at -540.
  screen->posLeftOut = -760;
  // Measured from the left edge: -350 puts the counter's left side at -515, a margin of 25.
  screen->posLeftIn = -540 + 190;

  // Play and Next stand clear above the banner's strip along the bottom edge.
  const float buttonY = -top + AdBanner::kHeight + 130;
  View* play = buildPlayButton(root, screen, buttonY);
  screen->btnPlay = play;
  // Takes exactly the same place as Play, so the two would overlap if shown together.
  View* next =
      addPillButton(root, "BtnNext", {0, buttonY}, {600, 200}, kGreen, kGreenDark, "NEXT", 90);
  next->getComponent<engine::Button>()->onClick.add(screen, &DailyPuzzleScreen::BtnNextOnClick);
  screen->btnNext = next;

  // The result stars over the board's middle; each flies to the picture it fills.
  View* stars = root->addChild("GroupStarResult");
  stars->setLocalPosition(0, 25);
  stars->setSortingOrder(kStarsOrder);
  for (int k = 0; k < 3; ++k) {
    View* star = stars->addChild("StarResult");
    // Gives x -170, 0 and 170, with the middle star raised by 50.
    star->setLocalPosition(static_cast<float>(k - 1) * 170.0f, k == 1 ? 50.0f : 0.0f);
    star->setSize(160, 160);
    addShape(star, "Glow", {0, 0}, {190, 190}, kGold.withAlpha(0.25f), ImageShape::Circle);
    starGlyph(star, "Glyph", {0, 0}, 150);
    star->setActive(false);
    screen->lstStarResult.push_back(star);
  }
  // The group and its stars are switched off separately, so a star appears only when both it and
  // the group are active.
  stars->setActive(false);
  screen->groupStarResult = stars;

  View* templates = root->addChild("Templates");
  // Only the holder is inactive. The trail itself stays active, so a copy placed under an active
  // parent shows at once.
  templates->setActive(false);
  View* trail = templates->addChild("EffStarFly");
  addShape(trail, "Trail", {0, 0}, {120, 120}, Color::white().withAlpha(0.45f), ImageShape::Circle);
  screen->effStarFly = trail;

  buildTomorrowPopup(root, screen, canvasHeight);
  // The list counts from 0, so month m is at index m - 1: "month/1" is entry 0.
  for (int m = 1; m <= 12; ++m) screen->lstImgMonth.push_back("month/" + std::to_string(m));
  return screen;
}

}  // namespace scene
