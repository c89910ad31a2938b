/*
 * Builds the reward popups as hidden view trees and hands them to the UIController. The free gift
 * and the daily gift have components of their own that receive pointers to the views they change,
 * while the coin video popup sends its clicks straight to the controller. The rate prompt and the
 * no-video notice are built under an inactive holder and serve as templates. The controller must
 * exist first, and its coin counter must already be set if a tap on it is to open the coin video
 * popup.
 */
#include "scene/reward_popups_scene.h"

#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/popups/daily_gift_manager.h"
#include "ui/popups/popup_daily_gift.h"
#include "ui/popups/popup_free_gift.h"
#include "ui/popups/popup_no_video.h"
#include "ui/popups/popup_rate.h"
#include "ui/rewards/free_gift_table.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace scene {
namespace {

using engine::AnimProperty;
using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using namespace scene::ui;

// Above the settings popup (29) and the game screen's bonus-word list (30); the notice above
// the popup that asked for its video; all below the flying coins (45).
constexpr int kRewardOrder = 31;
constexpr int kDailyGiftOrder = 32;
constexpr int kRateOrder = 33;
constexpr int kNoticeOrder = 34;
constexpr Color kViolet = Color::hex(0x6A5ACD);
constexpr Color kSky = Color::hex(0x4B9FE1);
constexpr Color kSkyDark = Color::hex(0x2F78B5);
constexpr Color kMuted = Color::hex(0x6B7285);

// The root of a popup covers the canvas and blocks raycasts, so a tap beside the panel does not
// reach the screen underneath. It is returned active; the caller decides how it gets hidden.
View* fullCanvas(View& parent, const char* name, float canvasHeight, int order) {
  View* v = parent.addChild(name);
  v->setSize(engine::kCanvasWidth, canvasHeight);
  v->setSortingOrder(order);
  v->setBlocksRaycasts(true);
  return v;
}

// A popup's panel with a round close button at its corner.
View* buildPanel(View* holder, const char* title, Vec2 size, Color ribbon, View** close) {
  View* panel = addPanel(holder, title, size, ribbon);
  // The button's centre lies 40 units inside the panel's top right corner: for a panel of 860 by
  // 1000 that is (390, 460). Passing null for close builds a panel without the button, as the
  // no-video notice does.
  if (close)
    *close = addRoundButton(panel, "BtnClose", {size.x / 2 - 40, size.y / 2 - 40}, 100, kRose,
                            "icon/close");
  return panel;
}

// Makes a paragraph that wraps within the width of its box. The Text is returned so that a caller
// can reach its view, as the thank-you line of the free gift does.
engine::Text* addBody(View* parent, const char* name, const std::string& text, float size, Vec2 at,
                      Vec2 box, Color color = kInk) {
  engine::Text* t = addLabel(parent, name, text, size, at, box, color, false);
  t->wrap = true;
  t->lineSpacing = 1.1f;
  return t;
}

// Target and method share one type, so a method of another class does not compile. A null button,
// or one without a Button component, is skipped silently and its click stays unconnected. The
// target is not checked, and it must outlive the button's clicks because a plain pointer is handed
// over.
template <typename T>
void onClick(View* button, T* target, void (T::*method)()) {
  if (button)
    if (auto* b = button->getComponent<engine::Button>()) b->onClick.add(target, method);
}

// --- Free gift -----------------------------------------------------------------------------

void buildChances(View* popup, PopupFreeGift* gift) {
  // The group hangs on the popup, not on the panel, and blocks raycasts, so while it is shown it
  // keeps taps from the gift buttons behind it. Its size is fixed and does not follow
  // canvasHeight.
  View* group = popup->addChild("GroupRand");
  group->setSize(engine::kCanvasWidth, 1920);
  group->setBlocksRaycasts(true);
  View* sheet = addShape(group, "Sheet", {0, 0}, {760, 980}, Color::hex(0xFFF8EC),
                         ImageShape::RoundedRect, 44);
  sheet->getComponent<engine::Image>()->outlineWidth = 6;
  sheet->getComponent<engine::Image>()->outlineColor = kGold;
  addLabel(sheet, "Title", "GIFT CHANCES", 54, {0, 420}, {700, 80}, kInk);
  struct Line {
    const char* gift;
    const char* chance;
  };
  // These lines are display text typed in by hand; nothing here computes them from the odds of the
  // draw, so a change to those odds has to be repeated here. The twelve chances add up to 100%,
  // and an edit should keep that sum.
  static constexpr Line kLines[] = {
      {"15 coins", "21%"}, {"20 coins", "25%"}, {"30 coins", "25%"}, {"40 coins", "16%"},
      {"50 coins", "3%"},  {"75 coins", "3%"},  {"100 coins", "1%"}, {"200 coins", "1%"},
      {"300 coins", "1%"}, {"1 hint", "2%"},    {"1 rocket", "1%"},  {"1 bull's-eye", "1%"},
  };
  // Rows go downwards from 330 in steps of 58, so the twelfth is at 330 - 11 * 58 = -308. The
  // sheet's lower edge is at -490, which leaves room for two more rows before the text boxes would
  // run past it.
  float y = 330;
  for (const Line& line : kLines) {
    addLabel(sheet, "Gift", line.gift, 40, {-120, y}, {360, 60}, kInk, false);
    addLabel(sheet, "Chance", line.chance, 40, {200, y}, {160, 60}, kGoldDeep);
    y -= 58;
  }
  View* close = addRoundButton(sheet, "BtnCloseInfo", {340, 450}, 90, kRose, "icon/close");
  onClick(close, gift, &PopupFreeGift::BtnCloseInfoRandOnClick);
  group->setActive(false);
  gift->groupRand = group;
}

// One panel holds two groups of the same size: the offer, left visible, and the reward, hidden.
// That is the state for a first opening, and PopupFreeGift receives both groups so that it can
// switch between them.
void buildFreeGift(View& canvas, float canvasHeight, UIController* ui) {
  View* popup = fullCanvas(canvas, "PopupFreeGift", canvasHeight, kRewardOrder);
  auto* gift = popup->addComponent<PopupFreeGift>();
  View* close = nullptr;
  View* panel = buildPanel(popup, "FREE GIFT", {860, 1000}, kViolet, &close);
  gift->panel = panel;
  gift->btnClose = close;
  onClick(close, gift, &PopupFreeGift::BtnCloseClick);

  // Before the video: what it is for.
  View* info = panel->addChild("GroupInfo");
  info->setSize(860, 900);
  addShape(info, "Halo", {0, 170}, {330, 330}, Color::hex(0xFFF1B8), ImageShape::Circle);
  addIcon(info, "Gift", "icon/gift", {0, 170}, 230, kRose);
  addBody(info, "Text", "Watch a short video and win a surprise gift: coins or a booster!", 46,
          {0, -70}, {700, 160});
  View* watch =
      addPillButton(info, "BtnVideo", {0, -290}, {520, 140}, kGreen, kGreenDark, "WATCH", 62);
  addIcon(watch, "Play", "icon/play", {-190, 2}, 70);
  onClick(watch, gift, &PopupFreeGift::BtnVideoClick);
  View* chances = addPillButton(info, "BtnInfoRand", {0, -420}, {300, 76}, Color::hex(0xEDEAF7),
                                Color::hex(0xCFC9E8), "", 34);
  addLabel(chances, "Caption", "Gift chances", 36, {0, 2}, {300, 70}, kViolet);
  onClick(chances, gift, &PopupFreeGift::BtnInfoRandOnClick);
  gift->groupInfo = info;

  // After the video: the gift won.
  View* reward = panel->addChild("GroupReward");
  reward->setSize(860, 900);
  addLabel(reward, "Caption", "You won", 50, {0, 300}, {600, 70}, kMuted);
  addShape(reward, "Halo", {0, 120}, {300, 300}, Color::hex(0xFFF1B8), ImageShape::Circle);
  // The four icons share one spot and none is hidden here, so choosing the one to show is left to
  // PopupFreeGift through these pointers.
  gift->imgRewardCoin = addIcon(reward, "ImgCoin", "icon/coin", {0, 120}, 210, kGold);
  gift->imgRewardHint = addIcon(reward, "ImgHint", "icon/hint", {0, 120}, 210, kSky);
  gift->imgRewardRocket = addIcon(reward, "ImgRocket", "icon/rocket", {0, 120}, 210, kCoral);
  gift->imgRewardBulleye = addIcon(reward, "ImgBullseye", "icon/bullseye", {0, 120}, 210, kRose);
  gift->txtReward = addLabel(reward, "TxtReward", "+15 Coin", 76, {0, -90}, {700, 100}, kInk);
  View* claim =
      addPillButton(reward, "BtnClaim", {0, -250}, {460, 130}, kGreen, kGreenDark, "CLAIM", 60);
  onClick(claim, gift, &PopupFreeGift::BtnCloseWatchAgainClick);
  View* again = addPillButton(reward, "BtnWatchAgain", {0, -400}, {460, 110}, kSky, kSkyDark,
                              "WATCH AGAIN", 46);
  onClick(again, gift, &PopupFreeGift::BtnWatchAgainClick);
  gift->btnWatchAgain = again;
  // The thank-you text takes the same place as the watch-again button, at (0, -400). It starts
  // hidden because the two would overlap; whichever is shown, the other has to be off.
  gift->thank = addBody(reward, "Thank", "Thank you! More gifts tomorrow.", 44, {0, -400},
                        {700, 110}, kViolet)
                    ->view();
  gift->thank->setActive(false);
  reward->setActive(false);
  gift->groupReward = reward;

  // The table is attached to the popup itself, so it stays independent of the two groups inside
  // the panel.
  buildChances(popup, gift);
  popup->setActive(false);
  ui->popupFreeGift = gift;
}

// --- Watch-video coins ---------------------------------------------------------------------

void buildWatchVideo(View& canvas, float canvasHeight, UIController* ui) {
  // This popup has no component, and the controller keeps it as a bare View. A button added here
  // therefore needs a handler on UIController.
  View* popup = fullCanvas(canvas, "PopupWatchVideo", canvasHeight, kRewardOrder);
  View* close = nullptr;
  View* panel = buildPanel(popup, "FREE COINS", {820, 860}, kGoldDeep, &close);
  onClick(close, ui, &UIController::BtnExitWatchVideo);
  addShape(panel, "Halo", {0, 150}, {300, 300}, Color::hex(0xFFF1B8), ImageShape::Circle);
  addIcon(panel, "Coin", "icon/coin", {0, 150}, 200, kGold);
  // The 25 is plain text here and again in the sentence below. Neither is taken from a constant,
  // so both have to be edited together with the amount that is paid out.
  addLabel(panel, "Amount", "+25", 70, {150, 60}, {200, 90}, kGoldDeep);
  addBody(panel, "Text", "Watch a short video to earn 25 coins.", 46, {0, -70}, {680, 120});
  View* watch =
      addPillButton(panel, "BtnWatch", {0, -250}, {520, 140}, kGreen, kGreenDark, "WATCH", 62);
  addIcon(watch, "Play", "icon/play", {-190, 2}, 70);
  onClick(watch, ui, &UIController::BtnWatchVideoEarnCoin);
  popup->setActive(false);
  ui->popupWatchVideo = popup;
  // The coin counter opens it.
  if (ui->coinCounter) {
    // A button already on the counter is reused, so handlers added to it earlier stay connected. A
    // new one is added just when there is none.
    auto* button = ui->coinCounter->getComponent<engine::Button>();
    if (!button) button = ui->coinCounter->addComponent<engine::Button>();
    button->onClick.add(ui, &UIController::OpenWatchVideo);
  }
}

// --- Daily gift ----------------------------------------------------------------------------

// One box: a wrapped present that shakes while closed and, opened, shows its reward below.
View* buildBox(View* parent, int index, float x, PopupDailyGift* popup) {
  // The child names matter: the animation tracks below find their targets by paths such as
  // Body/Lid, so renaming a view means changing its tracks too.
  View* box = parent->addChild("Box" + std::to_string(index));
  box->setLocalPosition(x, 30);
  box->setSize(170, 170);
  View* glow =
      addShape(box, "Glow", {0, 10}, {250, 250}, Color::hex(0xFFF1B8, 0.7f), ImageShape::Circle);
  glow->setActive(false);
  View* body = box->addChild("Body");
  body->setSize(170, 170);
  static constexpr Color kWraps[] = {kRose, kViolet, kSky};
  // The remainder keeps the lookup inside the three colours: boxes 0, 1 and 2 are rose, violet and
  // sky, and an index of 3 would start again with rose.
  const Color wrap = kWraps[index % 3];
  View* base = addShape(body, "Base", {0, -26}, {128, 94}, wrap, ImageShape::RoundedRect, 14);
  addShape(base, "Shade", {0, -30}, {128, 34}, Color::black().withAlpha(0.12f),
           ImageShape::RoundedRect, 18);
  addShape(base, "Ribbon", {0, 0}, {26, 94}, kGold);
  View* lid = addShape(body, "Lid", {0, 30}, {150, 40}, wrap, ImageShape::RoundedRect, 11);
  addShape(lid, "Tint", {0, 0}, {150, 40}, Color::white().withAlpha(0.14f), ImageShape::RoundedRect,
           11);
  addShape(lid, "Ribbon", {0, 0}, {27, 40}, kGold);
  View* bowL = addShape(lid, "BowL", {-23, 30}, {44, 32}, kGold, ImageShape::Circle);
  bowL->setRotation(20);
  View* bowR = addShape(lid, "BowR", {23, 30}, {44, 32}, kGold, ImageShape::Circle);
  bowR->setRotation(-20);

  // The burst plays when its view is enabled, so switching Sparkle on in the opening clip is what
  // fires it. The view is made inactive here to keep it quiet until then.
  View* sparkle = box->addChild("Sparkle");
  auto* burst = sparkle->addComponent<engine::ParticleBurst>();
  burst->colors = {kGold, Color::white(), Color::hex(0xFFB3C1)};
  burst->shape = engine::ParticleBurst::Shape::Star;
  burst->count = 26;
  burst->gravity = {0, -900};
  burst->playOnEnable = true;
  sparkle->setActive(false);

  View* reward = box->addChild("Reward");
  reward->setLocalPosition(0, 30);
  reward->setSize(160, 160);
  View* img = addIcon(reward, "Img", "icon/coin", {0, 10}, 100, kGold);
  engine::Text* label = addLabel(reward, "Txt", "+50 Coins", 36, {0, -85}, {300, 56}, kInk);
  reward->setActive(false);

  auto* anim = box->addComponent<engine::Animator>();
  // The clip lasts 1.6, 1.8 and 2.0 seconds for boxes 0, 1 and 2, so their shakes drift apart
  // instead of moving in step. The rocking itself ends at 0.5 seconds and the rest of the clip is
  // a pause.
  auto normal = std::make_shared<engine::AnimationClip>(1.6f + 0.2f * index, true);
  normal->track("Body", AnimProperty::Rotation,
                {{0, 0}, {0.12f, -6}, {0.24f, 6}, {0.36f, -3}, {0.5f, 0}, {1.6f, 0}});
  normal->track("Body/Lid", AnimProperty::PositionY, {{0, 30}, {0.12f, 36}, {0.3f, 30}});
  // The tracks with a single key undo what the opening clip leaves behind: a faded lid and body,
  // and the reward, glow and sparkle switched on. Without them a box that returns to this state
  // would stay open or invisible. A new property animated on opening may need its reset here as
  // well.
  normal->track("Body/Lid", AnimProperty::Opacity, {{0, 1}});
  normal->track("Body", AnimProperty::Opacity, {{0, 1}});
  normal->track("Reward", AnimProperty::Active, {{0, 0}});
  normal->track("Glow", AnimProperty::Active, {{0, 0}});
  normal->track("Sparkle", AnimProperty::Active, {{0, 0}});
  // The opening takes one second. The body squeezes to 0.88, swells to 1.06 and settles, while the
  // lid rises from 30 to 150 and is gone at 0.5. The reward comes on at 0.4, before the body
  // starts to fade at 0.45, so the spot is not left empty between the two.
  auto open = std::make_shared<engine::AnimationClip>(1.0f);
  // Straightens a body that was caught in the middle of a shake when the box was tapped.
  open->track("Body", AnimProperty::Rotation, {{0, 0}});
  open->track("Body", AnimProperty::Scale, {{0, 1}, {0.1f, 0.88f}, {0.25f, 1.06f}, {0.4f, 1}});
  open->track("Body/Lid", AnimProperty::PositionY, {{0, 30}, {0.1f, 24}, {0.45f, 150}});
  open->track("Body/Lid", AnimProperty::Opacity, {{0, 1}, {0.25f, 1}, {0.5f, 0}});
  open->track("Body", AnimProperty::Opacity, {{0, 1}, {0.45f, 1}, {0.7f, 0}});
  // The extra key at 0.18 holds the value at 0 until just before the switch at 0.2. Sparkle and
  // Reward use the same pair of close keys.
  open->track("Glow", AnimProperty::Active, {{0, 0}, {0.18f, 0}, {0.2f, 1}});
  open->track("Glow", AnimProperty::Scale, {{0.2f, 0.2f}, {0.6f, 1.1f}, {0.9f, 1}});
  open->track("Sparkle", AnimProperty::Active, {{0, 0}, {0.19f, 0}, {0.2f, 1}});
  open->track("Reward", AnimProperty::Active, {{0, 0}, {0.39f, 0}, {0.4f, 1}});
  open->track("Reward", AnimProperty::Scale, {{0.4f, 0}, {0.65f, 1.12f}, {0.8f, 1}});
  anim->addState("GiftBoxNormal", normal);
  anim->addState("GiftBoxOpen", open);

  // The box view draws nothing itself, so taps are tested against its 170 by 170 rectangle and not
  // against a picture.
  auto* button = box->addComponent<engine::Button>();
  button->hitShape = engine::Button::HitShape::Rect;
  // The popup is captured as a plain pointer and the index by value, so each box reports its own
  // number even though the loop variable in the caller moves on.
  button->onClick.add([popup, index] { popup->ChooseBox(index); });

  // These five lists run in parallel: entry i of each one belongs to box i. The number sent by the
  // click matches them only while boxes are built once each, in the order 0, 1, 2. The stored
  // position is the one the box is built at, such as (-260, 30) for box 0.
  popup->lstBox.push_back(box);
  popup->lstPosBox.push_back(box->localPosition());
  popup->lstImgBox.push_back(img->getComponent<engine::Image>());
  popup->lstTxtBox.push_back(label);
  popup->lstAnimBox.push_back(anim);
  return box;
}

void buildDailyGift(View& canvas, float canvasHeight, UIController* ui) {
  View* popup = fullCanvas(canvas, "PopupDailyGift", canvasHeight, kDailyGiftOrder);
  auto* gift = popup->addComponent<PopupDailyGift>();
  View* close = nullptr;
  View* panel = buildPanel(popup, "DAILY GIFT", {900, 980}, kRose, &close);
  gift->panel = panel;
  onClick(close, gift, &PopupDailyGift::BtnCloseDailyGift);
  addBody(panel, "Caption", "Your gift for today! Pick a box.", 46, {0, 300}, {760, 120});
  View* row = panel->addChild("Boxes");
  row->setSize(860, 300);
  // The boxes stand at x = -260, 0 and 260. Being 170 wide, they leave gaps of 90 between their
  // tap areas, so the rectangles do not overlap.
  for (int i = 0; i < 3; ++i) buildBox(row, i, -260.0f + 260.0f * static_cast<float>(i), gift);
  gift->tip =
      addLabel(panel, "Tip", "Tap a box to open it", 44, {0, -260}, {700, 70}, kViolet)->view();
  gift->btnClaimDaily =
      addPillButton(panel, "BtnClaim", {0, -340}, {460, 140}, kGreen, kGreenDark, "CLAIM", 62);
  onClick(gift->btnClaimDaily, gift, &PopupDailyGift::BtnClaimDailyGift);
  // The popup starts with the tip visible and the claim button hidden, which fits a state where no
  // box has been picked yet.
  gift->btnClaimDaily->setActive(false);
  gift->lstDailyImgReward = {"icon/coin", "icon/hint", "icon/bullseye"};
  popup->setActive(false);
  ui->popupDailyGift = gift;

  // The timer is a sibling of the popup and not its child, so hiding the popup does not switch the
  // timer off with it.
  View* timer = canvas.addChild("DailyGiftManager");
  timer->setSize(0, 0);
  timer->setActive(false);  // the controller turns it on once the first tutorial is done
  ui->dailyGiftManager = timer->addComponent<DailyGiftManager>();
}

// --- Templates: the rate prompt and the no-video notice ------------------------------------

void buildRateTemplate(View& holder, float canvasHeight, UIController* ui) {
  // The popup itself is never set inactive here; the holder alone hides it. A copy that keeps its
  // own active flag therefore shows as soon as it is placed under an active parent.
  View* popup = fullCanvas(holder, "PopupRate", canvasHeight, kRateOrder);
  auto* rate = popup->addComponent<PopupRate>();
  View* close = nullptr;
  View* panel = buildPanel(popup, "RATE US", {860, 820}, kGoldDeep, &close);
  rate->panel = panel;
  // The pointer is used without a check because buildPanel fills it whenever it is given an
  // address. Passing null there would break this line.
  rate->btnExit = close->getComponent<engine::Button>();
  addBody(panel, "Text", "Enjoying Crosswheel? Tell us with a few stars!", 46, {0, 200},
          {720, 140});
  // The stars run from left to right at x = -280, -140, 0, 140 and 280 and are stored in that
  // order, so entry 0 is the leftmost. They start in the colour for a star that is off. Their
  // buttons get no handlers here.
  for (int i = 0; i < 5; ++i) {
    View* star = addShape(panel, "Star", {-280.0f + 140.0f * static_cast<float>(i), 20}, {120, 120},
                          rate->imgOff, ImageShape::Circle);
    auto* img = star->getComponent<engine::Image>();
    img->picture = "icon/star";
    img->shape = ImageShape::Rect;
    img->preserveAspect = true;
    star->addComponent<engine::Button>();
    rate->lstStar.push_back(img);
  }
  View* button =
      addPillButton(panel, "BtnRate", {0, -230}, {460, 140}, kGreen, kGreenDark, "RATE", 62);
  restAtScale(button, 0.6f);  // its press effect ends at 0.6
  rate->btnRate = button->getComponent<engine::Button>();
  // Captures the controller alone and nothing of the template, so the callback does not depend on
  // the template's views. The controller has to outlive it.
  rate->onRated = [ui] { ui->OpenStorePage(); };
  ui->popupRate = popup;
}

void buildNoVideoTemplate(View& holder, float canvasHeight, UIController* ui) {
  View* popup = fullCanvas(holder, "PopupNoRewardAds", canvasHeight, kNoticeOrder);
  auto* notice = popup->addComponent<PopupNoRewardAds>();
  // No close button is requested, which leaves OK as the one button on the notice. It is passed to
  // the component without a handler, like the buttons of the rate prompt.
  View* panel = buildPanel(popup, "NO VIDEO", {800, 640}, kSky, nullptr);
  notice->panel = panel;
  // The notice's own dimming: an image on the notice itself, under its panel.
  notice->backdrop = addImage(popup, Color::hex(0x141826, 0.35f));
  View* badge = addShape(panel, "Badge", {0, 130}, {150, 150}, kSky, ImageShape::Circle);
  addIcon(badge, "Icon", "icon/play", {8, 0}, 90);
  addBody(panel, "Text", "No video is ready just now. Please try again in a moment.", 44, {0, -30},
          {680, 140});
  View* ok = addPillButton(panel, "BtnOk", {0, -200}, {360, 130}, kGreen, kGreenDark, "OK", 60);
  restAtScale(ok, 0.5f);  // its press effect ends at 0.5
  notice->btnOk = ok->getComponent<engine::Button>();
  ui->popupNoRewardAds = popup;
}

}  // namespace

// The controller is used at once and must not be null. The game screen and its free gift button
// may be missing, in which case the free gift popup is still built but that button does not open
// it.
void BuildRewardPopups(View& canvas, float canvasHeight, UIController* ui, UIGameScreen* game,
                       const RewardPages& pages) {
  ui->storePageUrl = pages.storePageUrl;
  ui->moreGamesUrl = pages.moreGamesUrl;
  buildFreeGift(canvas, canvasHeight, ui);
  buildWatchVideo(canvas, canvasHeight, ui);
  buildDailyGift(canvas, canvasHeight, ui);
  // Copies of the templates are made beside the dimming layer; the templates stay hidden.
  View* templates = canvas.addChild("RewardTemplates");
  templates->setActive(false);
  buildRateTemplate(*templates, canvasHeight, ui);
  buildNoVideoTemplate(*templates, canvasHeight, ui);
  if (game && game->btnFreeGift) onClick(game->btnFreeGift, ui, &UIController::OpenGiftFreePopup);
}

}  // namespace scene
