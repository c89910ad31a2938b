// The level complete screen's views and clips, and the member change screen's template.
//   1. small view helpers
//   2. the gift box and its two clips
//   3. the three result clips
//   4. BuildCompleteScreen
//   5. BuildChangeMemberTemplate
#include "scene/complete_screen_scene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/change_member_screen.h"
#include "ui/ui_complete_screen.h"

namespace scene {
namespace {

using engine::AnimProperty;
using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using ui::addImage;
using ui::addLabel;
using ui::addShape;

constexpr float kWidth = 1080;
// The progress group is drawn at this scale, so the gift box resting at the bar's end grows
// to its full size when it lifts out of the bar.
constexpr float kProgressScale = 0.6f;
using namespace palette;
constexpr Color kNextGreen = Color::hex(0x3FBF5A);
constexpr Color kCompleteInk = Color::hex(0x2B2F3A);  // a touch warmer than the palette ink

// --- 1. Helpers ---------------------------------------------------------------------------

View* addPlate(View* parent, const char* name, Vec2 at, Vec2 size, Color color, float outline = 0) {
  // Half the height as corner radius gives the plate round ends, whatever its size. The outline is
  // opt-in: with the default of 0 the image is left as addShape made it.
  View* v = addShape(parent, name, at, size, color, ImageShape::RoundedRect, size.y / 2);
  if (outline > 0) {
    auto* img = v->getComponent<engine::Image>();
    img->outlineWidth = outline;
    img->outlineColor = Color::white().withAlpha(0.9f);
  }
  return v;
}

View* addPicture(View* parent, const char* name, Vec2 at, float side, const std::string& picture,
                 Color fallback) {
  // The fallback circle and the picture share one image, so there is no second view to hide when a
  // picture is used. The frame is square, and preserveAspect keeps a picture of other proportions
  // from being stretched.
  View* v = addShape(parent, name, at, {side, side}, fallback, ImageShape::Circle);
  auto* img = v->getComponent<engine::Image>();
  img->picture = picture;
  img->preserveAspect = true;
  return v;
}

View* anchor(View* parent, const char* name, Vec2 at) {
  // A view without size or image that only marks a position, in the parent's space. It follows the
  // parent's scale and movement.
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(0, 0);
  return v;
}

// A gold coin drawn as shapes, so it looks right with or without icon pictures.
View* buildCoin(View* parent, const char* name, float side) {
  // All proportions come from `side`, so the coin scales as a whole: at 78 the rim is 6.24 thick
  // and the shine 39 across.
  View* coin = addShape(parent, name, {0, 0}, {side, side}, kGold, ImageShape::Circle);
  auto* img = coin->getComponent<engine::Image>();
  img->outlineWidth = side * 0.08f;
  img->outlineColor = kGoldDeep;
  addShape(coin, "Shine", {0, 0}, {side * 0.5f, side * 0.5f}, Color::hex(0xFFE38A),
           ImageShape::Circle);
  return coin;
}

// A big button: a rounded plate with its caption (child 0), and a highlight band made
// transparent when the screen opens and faded in by the clips (child `glowIndex`).
View* buildButton(View* parent, const char* name, const char* caption, Color color, float y,
                  bool withIcon) {
  // The glow's index depends on the icon: without one the children are label 0 and glow 1, with
  // one they are label 0, icon 1 and glow 2. The icon also moves the caption 38 to the right and
  // makes it smaller to leave room on the left.
  View* btn = addPlate(parent, name, {0, y}, {500, 150}, color, 7);
  addLabel(btn, "Label", caption, withIcon ? 60.0f : 68.0f, {withIcon ? 38.0f : 0.0f, 0},
           {380, 120});
  if (withIcon) {
    View* icon = addShape(btn, "Icon", {-175, 2}, {62, 52}, kRose, ImageShape::RoundedRect, 10);
    addShape(icon, "Ribbon", {0, 0}, {14, 52}, kGold);
  }
  // The clips find this band by the path of the button's name plus "/Glow", so both names have to
  // match the tracks.
  addPlate(btn, "Glow", {0, 38}, {420, 44}, Color::white().withAlpha(0));
  btn->addComponent<engine::Button>();
  return btn;
}

// --- 2. The gift box ----------------------------------------------------------------------

View* buildGiftBox(View* parent, UICompleteScreen* screen) {
  // The animator sits on this outer view and its tracks name the children by path, such as
  // "Box/Lid", so renaming or moving a child breaks its track. The drawn box has its own inner
  // view "Box" so that the wiggle and squash leave the glow, the sparkle and the reward plate
  // still.
  View* box = parent->addChild("GiftBox");
  box->setSize(300, 300);
  View* glow =
      addShape(box, "Glow", {0, 0}, {460, 460}, Color::hex(0xFFF1B8, 0.55f), ImageShape::Circle);
  glow->setActive(false);
  View* body = box->addChild("Box");
  body->setSize(300, 300);
  View* base = addShape(body, "Body", {0, -45}, {230, 170}, kRose, ImageShape::RoundedRect, 22);
  addShape(base, "Shade", {0, -55}, {230, 60}, Color::black().withAlpha(0.12f),
           ImageShape::RoundedRect, 22);
  addShape(base, "Ribbon", {0, 0}, {44, 170}, kGold);
  // The open top, seen once the lid has lifted: without it the opened box reads as shut.
  View* inside = addShape(body, "Inside", {0, 28}, {214, 34}, Color::hex(0x6E1A27),
                          ImageShape::RoundedRect, 14);
  addShape(inside, "Glint", {0, 4}, {180, 12}, Color::hex(0xFFE38A, 0.8f), ImageShape::RoundedRect,
           6);
  // Hidden while the box is shut because the closed lid does not cover it: the opening spans 11 to
  // 45 in height and the lid only starts at 20, so a dark strip would show beneath the lid.
  inside->setActive(false);
  View* lid =
      addShape(body, "Lid", {0, 55}, {270, 70}, Color::hex(0xD63E4B), ImageShape::RoundedRect, 18);
  addShape(lid, "Ribbon", {0, 0}, {48, 70}, kGold);
  View* bowL = addShape(lid, "BowL", {-40, 52}, {78, 56}, kGold, ImageShape::Circle);
  bowL->setRotation(20);
  View* bowR = addShape(lid, "BowR", {40, 52}, {78, 56}, kGold, ImageShape::Circle);
  bowR->setRotation(-20);
  addShape(lid, "Knot", {0, 42}, {36, 36}, kGoldDeep, ImageShape::Circle);

  View* sparkle = box->addChild("Sparkle");
  auto* burst = sparkle->addComponent<engine::ParticleBurst>();
  burst->colors = {kGold, Color::white(), Color::hex(0xFFB3C1)};
  burst->shape = engine::ParticleBurst::Shape::Star;
  burst->count = 30;
  burst->gravity = {0, -900};
  // Switching the view on is what starts the burst. The view therefore stays off here, and the
  // open clip turns it on at 0.2 s.
  burst->playOnEnable = true;
  sparkle->setActive(false);

  View* reward = addPlate(box, "Reward", {0, -235}, {460, 116}, Color::white().withAlpha(0.95f), 5);
  // The picture name is read from the screen while building, so a later change to imgCoin does not
  // reach this image by itself.
  screen->imgReward = addPicture(reward, "ImgReward", {-160, 0}, 86, screen->imgCoin, kGold)
                          ->getComponent<engine::Image>();
  screen->txtReward =
      addLabel(reward, "TxtReward", "+25 Coin", 46, {45, 0}, {320, 100}, kCompleteInk);
  reward->setActive(false);

  auto* animator = box->addComponent<engine::Animator>();
  // The wiggle is over at 0.6 s and the box then rests until 1.8 s, when the loop starts again
  // from the same pose.
  auto normal = std::make_shared<engine::AnimationClip>(1.8f, true);
  normal->track("Box", AnimProperty::Rotation,
                {{0, 0}, {0.15f, -7}, {0.3f, 7}, {0.45f, -4}, {0.6f, 0}, {1.8f, 0}});
  normal->track("Box", AnimProperty::Scale, {{0, 1}, {0.3f, 1.06f}, {0.6f, 1}, {1.8f, 1}});
  // The tracks with a single key undo what the open clip leaves behind. That clip ends with the
  // lid at 230, turned by 28 and invisible, and with the opening, glow, sparkle and reward on.
  // Anything new that the open clip changes needs a matching key here, or it stays changed when
  // the box goes back to normal.
  normal->track("Box/Lid", AnimProperty::PositionY, {{0, 55}});
  normal->track("Box/Lid", AnimProperty::Rotation, {{0, 0}});
  normal->track("Box/Lid", AnimProperty::Opacity, {{0, 1}});
  normal->track("Box/Inside", AnimProperty::Active, {{0, 0}});
  normal->track("Reward", AnimProperty::Active, {{0, 0}});
  normal->track("Glow", AnimProperty::Active, {{0, 0}});
  normal->track("Sparkle", AnimProperty::Active, {{0, 0}});
  auto open = std::make_shared<engine::AnimationClip>(0.9f);
  open->track("Box", AnimProperty::Rotation, {{0, 0}});
  // The box squashes to 0.9 in the first 0.1 s while the lid dips from 55 to 45, then both spring
  // up. The lid starts to fade at 0.25 s and is gone at 0.5 s, shortly after it reaches its
  // highest point.
  open->track("Box", AnimProperty::Scale, {{0, 1}, {0.1f, 0.9f}, {0.25f, 1.05f}, {0.4f, 1}});
  open->track("Box/Lid", AnimProperty::PositionY, {{0, 55}, {0.1f, 45}, {0.45f, 230}});
  open->track("Box/Lid", AnimProperty::Rotation, {{0, 0}, {0.45f, 28}});
  open->track("Box/Lid", AnimProperty::Opacity, {{0, 1}, {0.25f, 1}, {0.5f, 0}});
  // Pairs of keys a hundredth of a second apart make a hard switch: the value is held at 0 until
  // 0.11 and is 1 at 0.12, with no slow ramp from time 0. The other Active tracks use the same
  // pattern.
  open->track("Box/Inside", AnimProperty::Active, {{0, 0}, {0.11f, 0}, {0.12f, 1}});
  open->track("Glow", AnimProperty::Active, {{0, 0}, {0.18f, 0}, {0.2f, 1}});
  // Scaling starts at the moment the glow is switched on, so its first visible frame is already
  // small. The reward does the same at 0.3 s, starting from nothing.
  open->track("Glow", AnimProperty::Scale, {{0.2f, 0.2f}, {0.6f, 1.1f}, {0.9f, 1}});
  open->track("Sparkle", AnimProperty::Active, {{0, 0}, {0.19f, 0}, {0.2f, 1}});
  open->track("Reward", AnimProperty::Active, {{0, 0}, {0.29f, 0}, {0.3f, 1}});
  open->track("Reward", AnimProperty::Scale, {{0.3f, 0}, {0.55f, 1.12f}, {0.7f, 1}});
  animator->addState("GiftBoxNormal", normal);
  animator->addState("GiftBoxOpen", open);
  screen->anim = animator;
  return box;
}

// --- 3. The result clips ------------------------------------------------------------------

// Times (seconds) of the parts every clip shares.
struct Beat {
  // The beats leave each part time to settle before it is used. The brilliance plate pops in at
  // 0.45 and is at rest at 0.75, just before counting starts at 0.8; the progress group starts at
  // 0.7 and is at rest at 1.0, before filling starts at 1.1. Moving one beat usually means moving
  // its partner.
  float logo = 0.1f, brilliance = 0.45f, count = 0.8f, progress = 0.7f, fill = 1.1f;
  float bonus = 1.5f, open = 1.9f;
};

void addIntro(engine::AnimationClip& c, const Beat& b) {
  c.track("Bg", AnimProperty::ImageAlpha, {{0, 0}, {0.3f, 1}});
  c.track("Flower", AnimProperty::Scale, {{0, 0}, {0.2f, 0}, {0.6f, 1}});
  // The repeated zero holds the part hidden until its beat. With the logo beat at 0.1 it grows to
  // 1.12 at 0.35 s and settles at 1 at 0.5 s. The two groups below pop in the same way.
  c.track("Logo", AnimProperty::Scale,
          {{0, 0}, {b.logo, 0}, {b.logo + 0.25f, 1.12f}, {b.logo + 0.4f, 1}});
  c.track("GroupBrilliance", AnimProperty::Scale,
          {{0, 0}, {b.brilliance, 0}, {b.brilliance + 0.2f, 1.1f}, {b.brilliance + 0.3f, 1}});
  // This group has to settle at kProgressScale and not at 1, because its contents are laid out for
  // that scale. The overshoot is 0.6 * 1.08 = 0.648.
  c.track("GroupProgress", AnimProperty::Scale,
          {{0, 0},
           {b.progress, 0},
           {b.progress + 0.2f, kProgressScale * 1.08f},
           {b.progress + 0.3f, kProgressScale}});
  c.track("BonusWords", AnimProperty::Opacity, {{0, 0}, {1.0f, 0}, {1.2f, 1}});
  // Events receive the view the animator is on and fetch the screen component from it without a
  // null check. A clip built with this intro must therefore play on the view that carries
  // UICompleteScreen.
  c.event(0.05f, [](View& v) { v.getComponent<UICompleteScreen>()->SoundShowComplete(); });
  c.event(b.count, [](View& v) { v.getComponent<UICompleteScreen>()->NumberBrilliance(); });
  c.event(b.fill, [](View& v) { v.getComponent<UICompleteScreen>()->FillProgress(); });
}

// Normal and replay: the next level's number flips, then Next pops in with its sparkle.
std::shared_ptr<engine::AnimationClip> nextClip(bool withBonus) {
  const Beat b;
  auto c = std::make_shared<engine::AnimationClip>(3.0f);
  addIntro(*c, b);
  // The bar is switched on just as its group starts to grow. The key is needed even though the bar
  // is built active, since the gift clip ends with it off.
  c->track("GroupProgress/ProgressBar", AnimProperty::Active,
           {{0, 0}, {b.progress - 0.01f, 0}, {b.progress, 1}});
  // The replay clip differs only in leaving out this call; the bonus plate itself still fades in,
  // as that is part of the shared intro.
  if (withBonus)
    c->event(b.bonus, [](View& v) { v.getComponent<UICompleteScreen>()->BonusWord(); });
  // Two movements in one track: the plate pops in from 1.6 to 1.9 s, then swells to 1.18 at 2.25
  // s. ChangeLevel fires at 2.15 s, as the swell begins, so the new number arrives with the
  // movement.
  c->track("LevelNext", AnimProperty::Scale,
           {{0, 0}, {1.6f, 0}, {1.8f, 1.1f}, {1.9f, 1}, {2.15f, 1}, {2.25f, 1.18f}, {2.4f, 1}});
  c->event(2.15f, [](View& v) { v.getComponent<UICompleteScreen>()->ChangeLevel(); });
  c->event(2.15f, [](View& v) { v.getComponent<UICompleteScreen>()->SoundEffectBtnLevel(); });
  // Next and Collect occupy the same spot, so each clip has to switch one off and the other on
  // from its first frame. The active one is kept out of sight by its zero scale until its pop.
  c->track("BtnCollect", AnimProperty::Active, {{0, 0}});
  c->track("BtnNext", AnimProperty::Active, {{0, 1}});
  c->track("BtnNext", AnimProperty::Scale, {{0, 0}, {2.3f, 0}, {2.5f, 1.1f}, {2.6f, 1}});
  c->track("BtnNext/Glow", AnimProperty::ImageAlpha, {{0, 0}, {2.5f, 0}, {2.8f, 0.3f}});
  // Off at the start and on at 2.45 s, in the middle of the button's pop. Starting from off
  // matters on repeated plays, because the burst fires when its view is enabled.
  c->track("EffBtnNext", AnimProperty::Active, {{0, 0}, {2.44f, 0}, {2.45f, 1}});
  c->event(2.35f, [](View& v) { v.getComponent<UICompleteScreen>()->SoundShowComplete(); });
  // Comes after the button has settled at 2.6 s and before the clip ends at 3.0 s.
  c->event(2.7f, [](View& v) { v.getComponent<UICompleteScreen>()->ShowBtnSetting(); });
  return c;
}

// The member's end: the gift box lifts out of the bar and opens, then Collect pops in.
std::shared_ptr<engine::AnimationClip> giftClip() {
  const Beat b;
  auto c = std::make_shared<engine::AnimationClip>(2.9f);
  // The intro is the same as in the other clips, so everything up to the bonus beat has the same
  // timing here.
  addIntro(*c, b);
  // The bar goes as the box leaves it (the box's own code hides it and shrinks it as well).
  c->track(
      "GroupProgress/ProgressBar", AnimProperty::Active,
      {{0, 0}, {b.progress - 0.01f, 0}, {b.progress, 1}, {b.open + 0.03f, 1}, {b.open + 0.04f, 0}});
  c->event(b.bonus, [](View& v) { v.getComponent<UICompleteScreen>()->BonusWord(); });
  // Fires 0.04 s before the bar is switched off, so the box is told to open while the bar is still
  // there.
  c->event(b.open, [](View& v) { v.getComponent<UICompleteScreen>()->OpenGiftBoxt(); });
  // LevelNext, Next and its sparkle are pinned to hidden for the whole clip, which also clears
  // whatever an earlier next clip left showing.
  c->track("LevelNext", AnimProperty::Scale, {{0, 0}});
  c->track("BtnNext", AnimProperty::Active, {{0, 0}});
  c->track("EffBtnNext", AnimProperty::Active, {{0, 0}});
  c->track("BtnCollect", AnimProperty::Active, {{0, 1}});
  // The button starts to grow 0.2 s after the box is told to open, and is at full size at 2.4 s.
  c->track("BtnCollect", AnimProperty::Scale, {{0, 0}, {2.1f, 0}, {2.3f, 1.1f}, {2.4f, 1}});
  c->track("BtnCollect/Glow", AnimProperty::ImageAlpha, {{0, 0}, {2.3f, 0}, {2.6f, 0.3f}});
  c->event(2.1f, [](View& v) { v.getComponent<UICompleteScreen>()->SoundShowComplete(); });
  c->event(2.6f, [](View& v) { v.getComponent<UICompleteScreen>()->ShowBtnSetting(); });
  return c;
}

// A slow turning ring of petals behind the ribbon.
View* buildFlower(View* parent, float y) {
  View* flower = parent->addChild("Flower");
  flower->setLocalPosition(0, y);
  flower->setSize(0, 0);
  const Color petals[] = {Color::hex(0xFFD1DC, 0.9f), Color::hex(0xFFF1B8, 0.9f),
                          Color::hex(0xC9F2D0, 0.9f)};
  // The rings grow outward while their petals shrink: radii 430, 470 and 510 with petals 34, 27
  // and 20 wide. The outermost petal reaches 520 from the centre, inside the canvas half width of
  // 540.
  for (int ring = 0; ring < 3; ++ring) {
    View* r = flower->addChild("Ring");
    r->setSize(0, 0);
    const int n = 8;
    for (int i = 0; i < n; ++i) {
      // Each ring is turned half a step further than the one before, so neighbouring rings are
      // staggered. With eight petals a step is 45 degrees: the first petal of ring 1 is at 22.5
      // degrees, which puts it at about x 434, y 76 once the height is squashed by 0.42.
      const float a = (static_cast<float>(i) + 0.5f * static_cast<float>(ring)) * 6.2831853f / n;
      const float radius = 430.0f + 40.0f * static_cast<float>(ring);
      const float side = 34.0f - 7.0f * static_cast<float>(ring);
      addShape(r, "Petal", {radius * std::cos(a), 0.42f * radius * std::sin(a)}, {side, side},
               petals[(i + ring) % 3], ImageShape::Circle);
    }
  }
  auto* animator = flower->addComponent<engine::Animator>();
  auto sway = std::make_shared<engine::AnimationClip>(4.0f, true);
  // The empty path means the flower view itself. The first and last keys are equal, so the loop
  // joins without a jump. Only rotation is animated here, which leaves the flower's scale to the
  // screen's own clips.
  sway->track("", AnimProperty::Rotation, {{0, -3}, {2, 3}, {4, -3}});
  animator->addState("Sway", sway);
  animator->defaultState = "Sway";
  return flower;
}

}  // namespace

// --- 4. The level complete screen ---------------------------------------------------------

CompleteScreenScene BuildCompleteScreen(engine::View& parent, float canvasHeight) {
  CompleteScreenScene out;
  // Heights are measured from the centre, so the logo and the brilliance plate hang from the top
  // edge while the parts below keep fixed positions. At a height of 1920 the logo is at 570 and
  // the brilliance plate at 320.
  const float top = canvasHeight / 2;
  View* root = parent.addChild("CompleteScreen");
  root->setActive(false);
  root->setSize(kWidth, canvasHeight);
  root->setBlocksRaycasts(true);
  out.root = root;

  View* view = root->addChild("Screen");
  view->setSize(kWidth, canvasHeight);
  // Off before the component is added, so the screen is not running while its fields are still
  // being filled. Its parent is off too, and both have to be switched on for the screen to show.
  view->setActive(false);
  auto* screen = view->addComponent<UICompleteScreen>();
  out.screen = screen;

  View* bgView = addShape(view, "Bg", {0, 0}, {kWidth, canvasHeight}, Color::white());
  screen->bg = bgView->getComponent<engine::Image>();
  View* veil = addShape(view, "Veil", {0, 0}, {kWidth, canvasHeight}, Color::white());
  veil->getComponent<engine::Image>()->gradient = {
      {Color::black().withAlpha(0.10f), Color::black().withAlpha(0.10f),
       Color::black().withAlpha(0.55f), Color::black().withAlpha(0.55f)}};

  // Added before the logo and centred on the same point, so that the petals show around the ribbon
  // and not over it.
  View* flower = buildFlower(view, top - 390);
  screen->animFlower = flower->getComponent<engine::Animator>();

  View* logo = view->addChild("Logo");
  logo->setLocalPosition(0, top - 390);
  logo->setSize(920, 200);
  View* ribbon = addPlate(logo, "Ribbon", {0, 0}, {900, 170}, Color::hex(0x5B8DEF), 8);
  screen->lstTint.push_back(ribbon->getComponent<engine::Image>());
  addPlate(ribbon, "Shine", {0, 42}, {840, 50}, Color::white().withAlpha(0.18f));
  screen->txtLevelComplete =
      addLabel(ribbon, "TxtLevelComplete", "LEVEL 1 COMPLETE", 70, {0, -2}, {860, 120});
  for (int i = -1; i <= 1; ++i) {
    // The middle star is larger and higher, and the outer two are tilted 14 degrees in opposite
    // directions, forming an arch over the ribbon.
    const float side = i == 0 ? 120.0f : 92.0f;
    View* star =
        addPicture(logo, "Star", {static_cast<float>(i) * 130.0f, i == 0 ? 150.0f : 125.0f}, side,
                   "icon/star", kGold);
    star->setRotation(static_cast<float>(-i) * 14.0f);
  }
  screen->logo = logo;

  View* brilliance = addPlate(view, "GroupBrilliance", {0, top - 640}, {520, 132},
                              Color::black().withAlpha(0.35f), 4);
  addPicture(brilliance, "Icon", {-170, 0}, 86, "icon/medal", kGold);
  // Caption and number far enough apart that at 130 % text neither covers the other.
  addLabel(brilliance, "Caption", "BRILLIANCE", 36, {40, 44}, {300, 44},
           Color::white().withAlpha(0.85f));
  screen->txtBrilliance = addLabel(brilliance, "TxtBrilliance", "0", 64, {40, -26}, {300, 80});
  screen->groupBrilliance = brilliance;

  View* progressGroup = view->addChild("GroupProgress");
  progressGroup->setLocalPosition(0, -20);
  progressGroup->setSize(1300, 300);
  progressGroup->setScale(kProgressScale);
  screen->groupProgress = progressGroup;
  View* bar = addPlate(progressGroup, "ProgressBar", {-60, 0}, {1250, 96},
                       Color::black().withAlpha(0.4f), 6);
  View* fill =
      addShape(bar, "Fill", {0, 0}, {1226, 72}, Color::hex(0x5B8DEF), ImageShape::RoundedRect, 36);
  screen->progress = fill->getComponent<engine::Image>();
  // The fill image keeps its full size and is revealed from one side through its fill setting, so
  // progress is shown without resizing the view.
  screen->progress->fillMethod = engine::FillMethod::Horizontal;
  screen->lstTint.push_back(screen->progress);
  screen->txtProgress = addLabel(bar, "TxtProgress", "", 72, {0, 118}, {1200, 100});
  screen->progressBar = bar;
  // In the group's own units: the bar's right end is at -60 + 625 = 565, so the marker lies 55
  // beyond it. At a scale of 0.6 that is 372 to the right of the canvas centre.
  screen->posGiftBox = anchor(progressGroup, "PosGiftBox", {620, 20});
  // A sibling of the bar and not its child, so the box stays visible when the gift clip switches
  // the bar off. Added last in the group, it also draws over the bar.
  View* giftBox = buildGiftBox(progressGroup, screen);

  // The bonus plate is 240 wide: centred on -390 its left edge is at -510, inside the canvas, and
  // centred on -720 its right edge is at -600, fully outside the edge at -540.
  screen->posLeftIn = anchor(view, "PosLeftIn", {-390, 0});
  screen->posLeftOut = anchor(view, "PosLeftOut", {-720, 0});
  View* bonus =
      addPlate(view, "BonusWords", {-390, -280}, {240, 120}, Color::black().withAlpha(0.4f), 5);
  View* abc = addPlate(bonus, "Icon", {-55, 0}, {100, 84}, Color::white().withAlpha(0.95f));
  addLabel(abc, "Abc", "ABC", 36, {0, 0}, {96, 60}, kCompleteInk);
  View* count = addShape(bonus, "Count", {55, 0}, {84, 84}, kGold, ImageShape::Circle);
  screen->txtBonusWords = addLabel(count, "TxtBonusWords", "0", 44, {0, 0}, {80, 70}, kCompleteInk);
  screen->bonusWords = bonus;

  View* levelNext =
      addPlate(view, "LevelNext", {0, -430}, {400, 100}, Color::black().withAlpha(0.35f), 4);
  screen->txtLevelNext = addLabel(levelNext, "TxtLevelNext", "LEVEL 2", 54, {0, 0}, {380, 90});

  // Placed at the buttons' height but added before them, so the stars come out from behind the
  // button.
  View* eff = view->addChild("EffBtnNext");
  eff->setLocalPosition(0, -610);
  auto* burst = eff->addComponent<engine::ParticleBurst>();
  burst->colors = {kGold, Color::white(), Color::hex(0xC9F2D0)};
  burst->shape = engine::ParticleBurst::Shape::Star;
  burst->playOnEnable = true;
  burst->gravity = {0, -600};
  screen->effBtnNext = burst;

  View* next = buildButton(view, "BtnNext", "NEXT", kNextGreen, -610, false);
  View* collect = buildButton(view, "BtnCollect", "COLLECT", kCoral, -610, true);
  // Only Collect's click is connected here. Both button views are handed back in the result, so
  // the caller can reach them.
  collect->getComponent<engine::Button>()->onClick.add(screen,
                                                       &UICompleteScreen::BtnCollectOnClick);
  screen->btnNext = next;
  screen->btnCollect = collect;
  out.btnNext = next;
  out.btnCollect = collect;

  View* templates = view->addChild("Templates");
  templates->setActive(false);
  // The coin lives under a holder that is off and serves as a pattern to copy. GroupEffCoin is
  // added after the other views, so coins placed in it draw above them.
  screen->effCoin = buildCoin(templates, "EffCoin", 78);
  View* coins = view->addChild("GroupEffCoin");
  coins->setSize(0, 0);
  screen->groupEffCoin = coins;

  // Filled here because all nine views have to exist first.
  screen->lstObj = {logo, brilliance, progressGroup, bonus,  levelNext,
                    next, collect,    flower,        giftBox};

  // The animator goes on the view with UICompleteScreen because the clip events look the component
  // up there, and the track paths start at this view's children. The state names are the keys for
  // playing a clip.
  auto* animator = view->addComponent<engine::Animator>();
  animator->addState("Result_Normal", nextClip(true));
  animator->addState("Result_Replay", nextClip(false));
  animator->addState("Result_Open_GiftBox", giftClip());
  screen->animScreen = animator;
  return out;
}

// --- 5. The member change screen ----------------------------------------------------------

engine::View* BuildChangeMemberTemplate(engine::View& parent, float canvasHeight) {
  // Only the holder is switched off. The returned screen stays active in itself, so a copy placed
  // under an active parent shows without further steps.
  View* holder = parent.addChild("ChangeMemberTemplates");
  holder->setActive(false);
  View* root = holder->addChild("ChangeMemberScreen");
  root->setSize(kWidth, canvasHeight);
  root->setBlocksRaycasts(true);
  auto* screen = root->addComponent<ChangeMemberScreen>();

  View* group = addShape(root, "ImgGroup", {0, 0}, {kWidth, canvasHeight}, Color::hex(0x5B8DEF));
  screen->imgGroup = group->getComponent<engine::Image>();
  screen->imgGroup->gradient = {
      {Color::white(), Color::white(), Color::hex(0xB8B8B8), Color::hex(0xB8B8B8)}};

  // The cards, the anchors and the captions are all placed from this one height, so changing it
  // moves them together.
  const float cardY = 90;
  screen->center = anchor(root, "Center", {0, cardY});
  screen->left = anchor(root, "Left", {-780, cardY});
  screen->right = anchor(root, "Right", {780, cardY});
  const Vec2 card{560, 996};
  View* oldCard =
      addShape(root, "ImgOldMember", {0, cardY}, card, Color::white(), ImageShape::RoundedRect, 40);
  screen->imgOldMember = oldCard->getComponent<engine::Image>();
  // The new card starts at the right anchor's position and the old one at the centre's, with the
  // same size, so sliding one into the other's place needs no scaling.
  View* newCard = addShape(root, "ImgNewMember", {780, cardY}, card, Color::white(),
                           ImageShape::RoundedRect, 40);
  screen->imgNewMember = newCard->getComponent<engine::Image>();

  // The captions stack below the card, whose bottom edge is at 90 - 498 = -408. Their boxes start
  // at -465, -562 and -648 and do not overlap, though only 7 to 10 units separate them.
  screen->txtGroup = addLabel(root, "TxtGroup", "", 66, {0, cardY - 600}, {980, 90});
  screen->txtMember = addLabel(root, "TxtMember", "", 52, {0, cardY - 690}, {980, 76});
  screen->txtLv = addLabel(root, "TxtLv", "", 42, {0, cardY - 770}, {980, 64});
  return root;
}

}  // namespace scene
