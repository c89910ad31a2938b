// Index: small view helpers; the cell template's additions (tap handler, coin look,
// butterflies); the effect templates; the rocket; the bull's-eye mode's views; the daily bar.
#include "scene/board_effects_scene.h"

#include <memory>
#include <string>

#include "board/cell.h"
#include "board/map_manager.h"
#include "board/trajectory.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/booster_mode_guard.h"
#include "ui/ui_controller.h"

namespace scene {
namespace {

using engine::AnimProperty;
using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using ui::addLabel;
using ui::addShape;

using namespace palette;
constexpr Color kGoldLight = Color::hex(0xFFE9A0);
constexpr Color kPlate = Color::hex(0x1E2433, 0.9f);
constexpr Color kWing = Color::hex(0xB57BFF);
constexpr Color kWingLight = Color::hex(0xF4A6E8);

// Drawing orders around the grid zone (order 3): effects on cells just above it, the rocket
// and the sight above the flying letters, the mode's close button with the top bar.
constexpr int kCellEffectOrder = 4;
constexpr int kSightOrder = 5;
constexpr int kRocketOrder = 6;
constexpr int kPanelOrder = 2;  // above the wheel's letters, below the grid
constexpr int kBannerOrder = 6;
constexpr int kCloseOrder = 8;

// Callers here use the result without a null check, so pass a view that has an Image, such as one
// made by addShape.
engine::Image* imageOf(View* v) { return v->getComponent<engine::Image>(); }

// The drawn picture when the assets have it (replaceable by an artist's file of that name).
bool hasPicture(const std::string& name) { return engine::current().resources.exists(name); }

// On a shape filled with Color::clear() the outline is all that shows, which is how the rings
// below are drawn.
void outline(View* v, float width, Color color) {
  auto* img = imageOf(v);
  img->outlineWidth = width;
  img->outlineColor = color;
}

// Gives the view an animator with one state. With playOnEnable the state becomes the default and
// starts when the view is enabled; otherwise the clip waits to be played by its state name, so
// that name must match the one its player uses.
engine::Animator* animate(View* v, const char* state, std::shared_ptr<engine::AnimationClip> clip,
                          bool playOnEnable) {
  auto* animator = v->addComponent<engine::Animator>();
  animator->addState(state, std::move(clip));
  if (playOnEnable) animator->defaultState = state;
  return animator;
}

// --- The cell template ------------------------------------------------------------------------

// A small butterfly of two wing pairs and a body, drawn from shapes.
View* butterfly(View* parent, const char* name, float size) {
  View* b = parent->addChild(name);
  b->setSize(size, size);
  // Wing sizes and offsets all derive from w, so the butterfly keeps its shape at any size. For
  // size 100, w is 42, the upper wings sit at x = -23.1 and 23.1, and the lower ones at -17.64 and
  // 17.64.
  const float w = size * 0.42f;
  // The sign mirrors the offset and the tilt together, which keeps the two sides symmetrical.
  for (float side : {-1.0f, 1.0f}) {
    View* upper = addShape(b, "Wing", {side * w * 0.55f, w * 0.28f}, {w, w * 1.1f}, kWing,
                           ImageShape::Circle);
    upper->setRotation(side * 25);
    outline(upper, 3, Color::white());
    addShape(b, "WingLow", {side * w * 0.42f, -w * 0.45f}, {w * 0.7f, w * 0.75f}, kWingLight,
             ImageShape::Circle);
  }
  addShape(b, "Body", {0, 0}, {size * 0.12f, size * 0.62f}, Color::hex(0x3A2450),
           ImageShape::RoundedRect, size * 0.06f);
  return b;
}

// Works on the template, so it has to run before the board copies it for the cells. A template
// without a Cell is left as it is.
void decorateCellTemplate(View* templ) {
  auto* cell = templ->getComponent<Cell>();
  if (!cell) return;
  auto* tap = templ->addComponent<engine::Button>();
  // Both switches start off, so making a cell tappable means turning on both.
  tap->interactable = false;
  tap->setEnabled(false);  // live on bull's-eye targets and found words' cells
  tap->onClick.add(cell, &Cell::OnTap);
  cell->btnHintClick = tap;

  // A gold coin over the hidden letter; its image stays white (the cell resets it), the gold
  // comes from the gradient it is multiplied with.
  if (cell->coin && cell->imgCoin) {
    cell->coin->setScale(0.62f);
    // The coin is either the picture or a drawn disc. The gradient and outline are set just for
    // the disc, as they would tint and frame the picture.
    if (hasPicture("icon/coin")) {
      cell->imgCoin->picture = "icon/coin";
      cell->imgCoin->preserveAspect = true;
    } else {
      cell->imgCoin->gradient = {{kGoldLight, kGold, kGoldDeep, kGold}};
      cell->imgCoin->outlineWidth = 7;
      cell->imgCoin->outlineColor = kGoldDeep;
    }
  }

  // An empty marker up and to the left of the cell; it draws nothing, and its position is what
  // matters.
  View* restPos = templ->addChild("ButterflyInPos");
  restPos->setLocalPosition(-170, 230);
  cell->butterflyInPos = restPos;
  View* resting = butterfly(templ, "ButterflyIn", 70);
  resting->setSortingOrder(5);
  resting->setActive(false);
  cell->butterflyIn = resting;
  View* flying = butterfly(templ, "ButterflyOut", 70);
  // Order 7 puts the flying butterfly above the rocket and its projectiles (6), while the resting
  // one at 5 stays below them.
  flying->setSortingOrder(7);
  flying->setActive(false);
  cell->butterflyOut = flying;
}

// --- Effect templates ---------------------------------------------------------------------------

View* hintSparkle(View* holder) {
  View* v = holder->addChild("EffHint");
  v->setSize(100, 100);
  v->setSortingOrder(kCellEffectOrder);
  // The clear ring grows from 0.3 to 1.7 of its 120 units, from 36 to 204 across, and fades to
  // nothing by the clip's end at 0.6 s.
  View* ring = addShape(v, "Ring", {0, 0}, {120, 120}, Color::clear(), ImageShape::Circle);
  outline(ring, 10, kGoldLight);
  auto glow = std::make_shared<engine::AnimationClip>(0.6f);
  // A track finds its target by the child's name under the animated view, so renaming the child
  // means renaming it in the tracks as well.
  glow->track("Ring", AnimProperty::Scale, {{0, 0.3f}, {0.6f, 1.7f}});
  glow->track("Ring", AnimProperty::Opacity, {{0, 1}, {0.6f, 0}});
  animate(v, "Glow", glow, true);
  auto* burst = v->addComponent<engine::ParticleBurst>();
  burst->shape = engine::ParticleBurst::Shape::Star;
  burst->count = 14;
  burst->colors = {kGold, kGoldLight, Color::white()};
  burst->speedMin = 180;
  burst->speedMax = 460;
  burst->gravity = {0, -500};
  burst->sizeMin = 14;
  burst->sizeMax = 28;
  // Stars may live 0.9 s, longer than the 0.6 s ring, so a copy has to stay at least that long for
  // the burst to finish.
  burst->lifetimeMin = 0.5f;
  burst->lifetimeMax = 0.9f;
  burst->playOnEnable = true;
  return v;
}

View* hintFlash(View* holder) {
  View* v = holder->addChild("EffThunder");
  v->setSize(100, 100);
  v->setSortingOrder(kCellEffectOrder);
  // Centred at 260 and 560 tall, the beam runs from -20 to 540: its foot rests on the cell and the
  // rest stands above it. The radius is half the width, which rounds the ends.
  View* beam =
      addShape(v, "Beam", {0, 260}, {46, 560}, Color::white(), ImageShape::RoundedRect, 23);
  // Two corners are transparent and two are gold, so the beam fades out along its length.
  imageOf(beam)->gradient = {
      {Color::white().withAlpha(0), Color::white().withAlpha(0), kGoldLight, kGoldLight}};
  auto flash = std::make_shared<engine::AnimationClip>(0.45f);
  flash->track("Beam", AnimProperty::Opacity, {{0, 0}, {0.08f, 1}, {0.45f, 0}});
  // The beam is widest at 0.1 s, just after full opacity at 0.08 s: 46 units times 1.2 is 55.2. It
  // then narrows to 9.2 while it fades.
  flash->track("Beam", AnimProperty::ScaleX, {{0, 0.3f}, {0.1f, 1.2f}, {0.45f, 0.2f}});
  animate(v, "Flash", flash, true);
  return v;
}

View* bullsEyeSight(View* holder) {
  View* v = holder->addChild("BullEyes");
  v->setSize(150, 150);
  v->setSortingOrder(kSightOrder);
  // All parts hang under this one child, so the clip can scale, turn and fade them together while
  // the outer view keeps its own place and size.
  View* sight = v->addChild("Sight");
  sight->setSize(150, 150);
  View* ring = addShape(sight, "Ring", {0, 0}, {150, 150}, Color::clear(), ImageShape::Circle);
  outline(ring, 9, kRose);
  View* inner = addShape(sight, "Inner", {0, 0}, {70, 70}, Color::clear(), ImageShape::Circle);
  outline(inner, 6, Color::white());
  addShape(sight, "Dot", {0, 0}, {22, 22}, kRose, ImageShape::Circle);
  for (int k = 0; k < 4; ++k) {
    // Ticks go to the top, right, bottom and left in turn: k = 0 gives (0, 88), k = 1 gives (88,
    // 0), k = 2 gives (0, -88) and k = 3 gives (-88, 0). Being 44 long, each reaches from 66 to
    // 110 from the centre and so crosses the ring's edge at 75. The quarter turns make them point
    // outwards.
    const float a = static_cast<float>(k) * 90.0f;
    View* tick = addShape(sight, "Tick", {0, 0}, {12, 44}, kRose, ImageShape::RoundedRect, 6);
    const bool vertical = k % 2 == 0;
    const float d = k < 2 ? 88.0f : -88.0f;
    tick->setLocalPosition(vertical ? 0 : d, vertical ? d : 0);
    tick->setRotation(a);
  }
  auto shoot = std::make_shared<engine::AnimationClip>(0.75f);
  // The sight closes in from 2.4 times its size to 0.9 at 0.42 s, holds until 0.5 s, kicks out to
  // 1.3 and settles at 1. For 150 units that is 360, 135, 195 and 150. The rotation ends at the
  // same 0.42 s, so the sight is straight when it lands.
  shoot->track("Sight", AnimProperty::Scale,
               {{0, 2.4f}, {0.42f, 0.9f}, {0.5f, 0.9f}, {0.58f, 1.3f}, {0.75f, 1}});
  shoot->track("Sight", AnimProperty::Rotation, {{0, 120}, {0.42f, 0}});
  shoot->track("Sight", AnimProperty::Opacity, {{0, 0}, {0.2f, 1}});
  animate(v, "Bulleyes Shoot", shoot, false);
  return v;
}

// The launcher: a white rocket with a red nose and a flickering flame. Its first child marks
// where the projectiles leave (they start one world unit above it).
View* rocketLauncher(View* holder) {
  View* v = holder->addChild("Rocket");
  v->setLocalPosition(0, -560);  // lifts off from the wheel's centre
  v->setSize(120, 220);
  v->setSortingOrder(kRocketOrder);
  // Added before the body to remain the first child, which marks the launch point. It lies outside
  // Body, so the lift and shake in the clip do not move it.
  View* nozzle = v->addChild("Nozzle");
  nozzle->setLocalPosition(0, 40);
  nozzle->setSize(0, 0);
  View* body = v->addChild("Body");
  body->setSize(120, 220);
  // The flame overlaps the hull so that no gap opens when it flickers: at its smallest vertical
  // scale, 0.6, it still spans -132 to -78, and the hull's foot is at -85.
  View* flame =
      addShape(body, "Flame", {0, -105}, {56, 90}, Color::hex(0xFF8A3D), ImageShape::Circle);
  imageOf(flame)->gradient = {
      {Color::hex(0xFFE38A), Color::hex(0xFFE38A), Color::hex(0xFF5A2D), Color::hex(0xFF5A2D)}};
  for (float side : {-1.0f, 1.0f}) {
    View* fin =
        addShape(body, "Fin", {side * 38, -58}, {34, 70}, kRose, ImageShape::RoundedRect, 14);
    fin->setRotation(side * 18);
  }
  View* hull =
      addShape(body, "Hull", {0, 0}, {70, 170}, Color::white(), ImageShape::RoundedRect, 35);
  outline(hull, 5, Color::hex(0xC9D3E3));
  addShape(body, "Nose", {0, 62}, {70, 60}, kRose, ImageShape::Circle);
  View* window =
      addShape(body, "Window", {0, 10}, {38, 38}, Color::hex(0x4FC3F7), ImageShape::Circle);
  outline(window, 5, Color::hex(0x2A6F97));
  auto fight = std::make_shared<engine::AnimationClip>(1.5f);
  // The body rises from 260 below its place, overshoots to 20 by 0.35 s and is back at 0 by 0.5 s.
  // The shake starts there and ends level at 1.0 s, while the body drifts up to 30 by the end.
  fight->track("Body", AnimProperty::PositionY, {{0, -260}, {0.35f, 20}, {0.5f, 0}, {1.5f, 30}});
  fight->track("Body", AnimProperty::Rotation,
               {{0.5f, 0}, {0.6f, 6}, {0.7f, -6}, {0.8f, 4}, {0.9f, -4}, {1.0f, 0}});
  // The flame is a child of Body, so its track needs the path through it; the name alone would not
  // match a direct child of the launcher.
  fight->track("Body/Flame", AnimProperty::ScaleY,
               {{0, 0.6f},
                {0.1f, 1.3f},
                {0.2f, 0.9f},
                {0.3f, 1.3f},
                {0.4f, 0.9f},
                {0.5f, 1.4f},
                {0.6f, 1},
                {1.5f, 1.2f}});
  // The empty path means the launcher's own view, so all its parts fade as one, over the last 0.2
  // s.
  fight->track("", AnimProperty::Opacity, {{0, 0}, {0.12f, 1}, {1.3f, 1}, {1.5f, 0}});
  animate(v, "Firework Fight", fight, false);
  return v;
}

View* rocketProjectile(View* holder) {
  View* v = holder->addChild("FireworkRocket");
  v->setSize(60, 60);
  v->setSortingOrder(kRocketOrder);
  addShape(v, "Glow", {0, 0}, {92, 92}, Color::hex(0xFF7A2D, 0.8f), ImageShape::Circle);
  View* core = addShape(v, "Core", {0, 0}, {46, 46}, Color::white(), ImageShape::Circle);
  outline(core, 6, Color::hex(0xFFE38A));
  auto* sparks = v->addComponent<engine::ParticleBurst>();
  sparks->shape = engine::ParticleBurst::Shape::Star;
  sparks->count = 10;
  sparks->colors = {kGold, kGoldLight, Color::white()};
  sparks->speedMin = 60;
  sparks->speedMax = 200;
  // Without gravity the sparks drift outwards evenly and do not fall like the hint's stars.
  sparks->gravity = {0, 0};
  sparks->sizeMin = 10;
  sparks->sizeMax = 20;
  sparks->lifetimeMin = 0.5f;
  sparks->lifetimeMax = 1.0f;
  sparks->playOnEnable = true;
  auto pulse = std::make_shared<engine::AnimationClip>(0.3f, true);
  // The first and last keys are both 0.8, so the pulse can repeat without a jump.
  pulse->track("Glow", AnimProperty::Scale, {{0, 0.8f}, {0.15f, 1.25f}, {0.3f, 0.8f}});
  animate(v, "Fly", pulse, true);
  // Part of the template, so a copied projectile comes with its own Trajectory.
  v->addComponent<Trajectory>();
  return v;
}

// --- The bull's-eye mode -------------------------------------------------------------------------

void buildBullsEyeMode(View& screen, float canvasHeight, UIController* ui, BoardEffectsScene& out) {
  // Fully transparent yet as large as the canvas. At order 2 it lies above the wheel and below the
  // grid at order 3, so it stops presses on the wheel while the cells above it can still be
  // tapped.
  View* panel = addShape(&screen, "BlackPanel", {0, 0}, {engine::kCanvasWidth, canvasHeight},
                         Color::black().withAlpha(0));
  panel->setSortingOrder(kPanelOrder);
  panel->setBlocksRaycasts(true);  // the wheel and its letters are out of play meanwhile
  panel->addComponent<BoosterModeGuard>();
  panel->setActive(false);
  out.blackPanel = panel;

  // Between the grid and the wheel, clear of the side buttons.
  View* banner =
      addShape(&screen, "TipBulleyes", {0, -70}, {760, 110}, kPlate, ImageShape::RoundedRect, 55);
  outline(banner, 5, Color::white().withAlpha(0.85f));
  banner->setSortingOrder(kBannerOrder);
  // The picture is drawn on a white shape so that its own colours show; without it, three nested
  // discs stand in for the sight.
  if (hasPicture("icon/bullseye")) {
    View* mark = addShape(banner, "Mark", {-318, 0}, {76, 76}, Color::white());
    imageOf(mark)->picture = "icon/bullseye";
    imageOf(mark)->preserveAspect = true;
  } else {
    View* mark = addShape(banner, "Mark", {-318, 0}, {70, 70}, kRose, ImageShape::Circle);
    addShape(mark, "Eye", {0, 0}, {40, 40}, Color::white(), ImageShape::Circle);
    addShape(mark, "Dot", {0, 0}, {18, 18}, kRose, ImageShape::Circle);
  }
  addLabel(banner, "Text", "Tap a square to reveal it", 42, {36, 0}, {620, 96});
  banner->setActive(false);
  out.tipBulleyes = banner;

  View* close =
      addShape(&screen, "BtnCloseHintChoose", {0, -520}, {132, 132}, kRose, ImageShape::Circle);
  outline(close, 6, Color::white());
  close->setSortingOrder(kCloseOrder);
  // Two bars turned 45 degrees either way make the cross.
  for (float angle : {45.0f, -45.0f}) {
    View* bar =
        addShape(close, "Bar", {0, 0}, {70, 16}, Color::white(), ImageShape::RoundedRect, 8);
    bar->setRotation(angle);
  }
  auto* button = close->addComponent<engine::Button>();
  // Without a controller the button is still built and returned, but pressing it calls nothing.
  if (ui) button->onClick.add(ui, &UIController::BtnCloseHintChooseOnClick);
  close->setActive(false);
  out.btnCloseHintChoose = close;

  if (ui) {
    // The controller receives the panel's Image and not its View, unlike the other two. The same
    // three views also go into `out`, where they can be reached when `ui` is null.
    ui->blackPanel = imageOf(panel);
    ui->tipBulleyes = banner;
    ui->btnCloseHintChoose = close;
  }
}

// --- The daily progress bar
// -----------------------------------------------------------------------

void starGlyph(View* parent, const char* name, Vec2 at, float size, Color color) {
  // `color` applies to the text star alone; the picture keeps its own colours. Both are centred on
  // `at`, and the label's box is 1.2 times the size to leave room around the glyph.
  if (hasPicture("icon/star")) {
    View* star = addShape(parent, name, at, {size, size}, Color::white());
    imageOf(star)->picture = "icon/star";
    imageOf(star)->preserveAspect = true;
    return;
  }
  addLabel(parent, name, "\xE2\x98\x85", size, at, {size * 1.2f, size * 1.2f}, color);
}

// Fills the board's progress fields, so `board` must not be null; BuildBoardEffects returns before
// this call when it is.
void buildProgressBar(View& screen, float canvasHeight, MapManager* board, UIController* ui,
                      BoardEffectsScene& out) {
  constexpr float kTrack = 600;
  constexpr float kTrackX = 60;  // the track's centre in the panel
  View* panel = addShape(&screen, "ProgressButerfly", {0, canvasHeight / 2 - 250}, {900, 150},
                         kPlate, ImageShape::RoundedRect, 75);
  outline(panel, 5, Color::white().withAlpha(0.8f));
  panel->setSortingOrder(8);
  butterfly(panel, "Icon", 80)->setLocalPosition(-370, 8);
  board->txtCount = addLabel(panel, "TxtCount", "0", 44, {-300, 0}, {90, 70});

  addShape(panel, "Track", {kTrackX, 0}, {kTrack, 34}, Color::black().withAlpha(0.45f),
           ImageShape::RoundedRect, 17);
  View* fill = addShape(panel, "Fill", {kTrackX, 0}, {kTrack, 34}, Color::white(),
                        ImageShape::RoundedRect, 17);
  auto* fillImage = imageOf(fill);
  fillImage->gradient = {{kGoldLight, kGold, kGold, kGoldLight}};
  // The fill keeps the track's full width and shows a share of it through fillAmount, so progress
  // changes that value from 0 to 1 and not the view's size.
  fillImage->fillMethod = engine::FillMethod::Horizontal;
  fillImage->fillAmount = 0;
  board->progress = fillImage;
  // These two turn a share of progress into a place in the panel: startPoint + share * distance.
  // The start is 60 - 300 = -240, so half way is 60 and the full bar ends at 360. Change them
  // together with the track's size or position, or the markers and the fill will disagree.
  board->distance = kTrack;
  board->startPoint = kTrackX - kTrack / 2;

  // Emptied first so that building again on the same board leaves no pointers to earlier views in
  // front of the new ones.
  board->lstStar.clear();
  board->lstStarCollect.clear();
  // Both lists grow once per pass, so index k names a marker and its lit star. The pair starts at
  // the same point of the track; moving one along it means moving the other.
  for (int k = 0; k < 3; ++k) {
    View* marker = addShape(panel, "Star", {board->startPoint, 0}, {56, 56}, Color::hex(0x3A4256),
                            ImageShape::Circle);
    outline(marker, 4, Color::white().withAlpha(0.7f));
    addLabel(marker, "Label", "0", 36, {0, -54}, {60, 40});
    board->lstStar.push_back(marker);
    View* lit = panel->addChild("StarCollect");
    lit->setLocalPosition(board->startPoint, 0);
    lit->setSize(60, 60);
    starGlyph(lit, "Glyph", {0, 2}, 52, kGold);
    lit->setActive(false);
    board->lstStarCollect.push_back(lit);
  }
  View* burst = panel->addChild("StarEff");
  burst->setSize(10, 10);
  auto* particles = burst->addComponent<engine::ParticleBurst>();
  particles->shape = engine::ParticleBurst::Shape::Star;
  particles->colors = {kGold, kGoldLight, Color::white()};
  particles->count = 18;
  particles->gravity = {0, -900};
  board->starEff = particles;
  // An empty mark inside the panel at the start of the track, with no size of its own.
  View* landing = panel->addChild("PosMoveButter");
  landing->setLocalPosition(board->startPoint, 0);
  landing->setSize(0, 0);
  board->objPosMoveButter = landing;

  // The result stars of the daily end, shown over the screen's centre.
  View* result = screen.addChild("GroupStarResult");
  result->setSortingOrder(9);
  board->lstStarResult.clear();
  board->lstPosStarResult.clear();
  for (int k = 0; k < 3; ++k) {
    View* holder = result->addChild("PosStar");
    // The places are at x = -220, 0 and 220, with the middle one raised by 60. Stars are 200 wide,
    // which leaves 20 between neighbours.
    holder->setLocalPosition(static_cast<float>(k - 1) * 220.0f, k == 1 ? 60.0f : 0.0f);
    holder->setSize(0, 0);
    board->lstPosStarResult.push_back(holder);
    // The star is created at the group's centre, not at its place; the entry with the same index
    // in lstPosStarResult holds where it belongs.
    View* star = result->addChild("StarResult");
    star->setSize(200, 200);
    starGlyph(star, "Glyph", {0, 0}, 180, kGold);
    star->setActive(false);
    board->lstStarResult.push_back(star);
  }
  result->setActive(false);
  board->groupStarResult = result;

  board->progressButterfly = panel;
  panel->setActive(false);
  // A panel the controller already has is kept; the board and `out` take the new one in either
  // case.
  if (ui && !ui->ProgressDaily) ui->ProgressDaily = panel;
  out.progressPanel = panel;
}

}  // namespace

BoardEffectsScene BuildBoardEffects(engine::View& screen, MapManager* board, UIController* ui,
                                    float canvasHeight) {
  BoardEffectsScene out;
  // Without a board nothing is built, not even the bull's-eye views, and the pointers in the
  // result stay as BoardEffectsScene sets them by default.
  if (!board) return out;
  if (board->cell) decorateCellTemplate(board->cell);

  // Templates under an inactive holder: the copies the board and the cells make come out active.
  View* templates = screen.addChild("EffectTemplates");
  // The inactive holder also keeps the sparkle, flash and projectile from playing as templates,
  // since their clips and bursts start on enable.
  templates->setActive(false);
  View* sparkle = hintSparkle(templates);
  View* flash = hintFlash(templates);
  View* sight = bullsEyeSight(templates);
  // The effects are made even when there is no cell template; they are then just not linked to
  // one. The Cell is given pointers to shared templates, so these must stay alive as long as cells
  // may copy them.
  if (auto* cell = board->cell ? board->cell->getComponent<Cell>() : nullptr) {
    cell->effHint = sparkle;
    cell->effThunder = flash;
    cell->bullEyes = sight;
  }
  board->rocket = rocketLauncher(templates);
  board->fireworkRocket = rocketProjectile(templates);

  buildBullsEyeMode(screen, canvasHeight, ui, out);
  buildProgressBar(screen, canvasHeight, board, ui, out);
  return out;
}

}  // namespace scene
