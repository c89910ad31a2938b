#include "scene/game_scene.h"

#include <cmath>
#include <utility>

#include "board/map_manager.h"
#include "engine/animator.h"
#include "engine/app.h"
#include "engine/audio_null.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/view.h"
#include "scene/board_scene.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;

// Layout of the game screen on the 1080-wide canvas (centre origin, y up).
constexpr float kSideInX = 420;   // side buttons at rest, left and right
constexpr float kSideOutX = 660;  // outside the visible area
constexpr float kSideButton = 132;
constexpr float kTopBarInset = 95;  // the top bar's centre below the canvas top
constexpr Color kCoinGold = Color::hex(0xFFC93C);

// The bonus count's badge shows only once there is a count to show.
class BadgeFollowsText : public engine::Behaviour {
 public:
  engine::Text* text = nullptr;
  View* badge = nullptr;
  void update() override {
    if (text && badge) badge->setActive(!text->text().empty());
  }
};

engine::Image* addImage(View* v, Color color, ImageShape shape = ImageShape::Rect,
                        float radius = 0) {
  auto* img = v->addComponent<engine::Image>();
  img->color = color;
  img->shape = shape;
  img->cornerRadius = radius;
  return img;
}

View* addShape(View* parent, const char* name, Vec2 at, Vec2 size, Color color,
               ImageShape shape = ImageShape::Rect, float radius = 0) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size);
  addImage(v, color, shape, radius);
  return v;
}

engine::Text* addLabel(View* parent, const char* name, const std::string& text, float fontSize,
                       Vec2 at, Vec2 size, Color color = Color::white()) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size);
  auto* t = v->addComponent<engine::Text>(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = true;
  return t;
}

// A round translucent button with a white rim, the look of every button around the board.
View* addRoundButton(View* parent, const char* name, Vec2 at, float size) {
  View* v =
      addShape(parent, name, at, {size, size}, Color::black().withAlpha(0.28f), ImageShape::Circle);
  auto* img = v->getComponent<engine::Image>();
  img->outlineWidth = 5;
  img->outlineColor = Color::white().withAlpha(0.85f);
  v->addComponent<engine::Button>();
  return v;
}

// The back arrow: a chevron of two rounded bars.
void addChevron(View* button) {
  for (float angle : {45.0f, -45.0f}) {
    View* bar = addShape(button, "Bar", {-6, angle > 0 ? 15.0f : -15.0f}, {52, 14}, Color::white(),
                         ImageShape::RoundedRect, 7);
    bar->setRotation(angle);
  }
}

// The shuffle icon: two curved arrows suggested by two arcs of dots around the centre.
void addShuffleIcon(View* button) {
  for (int i = 0; i < 10; ++i) {
    const float a = (static_cast<float>(i) * 36.0f + 18.0f) * 3.14159265f / 180.0f;
    const float r = 34;
    const float dot = (i % 5 == 4) ? 18.0f : 11.0f;  // the arrow heads a little larger
    addShape(button, "Dot", {r * std::cos(a), r * std::sin(a)}, {dot, dot}, Color::white(),
             ImageShape::Circle);
  }
}

// A light bulb: a round glass and a small base.
void addHintIcon(View* button) {
  addShape(button, "Glass", {0, 10}, {52, 52}, Color::hex(0xFFF3B0), ImageShape::Circle);
  addShape(button, "Base", {0, -26}, {26, 18}, Color::white(), ImageShape::RoundedRect, 5);
}

View* addCoinIcon(View* parent, Vec2 at, float size) {
  View* coin = addShape(parent, "CoinIcon", at, {size, size}, kCoinGold, ImageShape::Circle);
  auto* img = coin->getComponent<engine::Image>();
  img->outlineWidth = size * 0.08f;
  img->outlineColor = Color::hex(0xE0A21B);
  addShape(coin, "Shine", {0, 0}, {size * 0.45f, size * 0.45f}, Color::hex(0xFFE38A),
           ImageShape::Circle);
  return coin;
}

// The praise banner: a ribbon in the group colour with the praise text; it pops in with
// "Wow Text Perfect" and fades away with "Wow Text Normal".
void buildPraiseBanner(View* screen, UIGameScreen* game, float y) {
  View* tip = screen->addChild("Tip");
  tip->setLocalPosition(0, y);
  tip->setSize(760, 150);
  tip->setSortingOrder(6);
  tip->setOpacity(0);
  View* ribbon = addShape(tip, "Ribbon", {0, 0}, {760, 150}, Color::hex(0xF2994A),
                          ImageShape::RoundedRect, 75);
  game->imgTip = ribbon->getComponent<engine::Image>();
  game->imgTip->outlineWidth = 6;
  game->imgTip->outlineColor = Color::white();
  game->txtTip = addLabel(tip, "TxtTip", "", 84, {0, 2}, {740, 130});

  auto* animator = tip->addComponent<engine::Animator>();
  auto perfect = std::make_shared<engine::AnimationClip>(0.45f);
  perfect->track("", engine::AnimProperty::Opacity, {{0, 0}, {0.12f, 1}, {0.45f, 1}});
  perfect->track("", engine::AnimProperty::Scale,
                 {{0, 0.3f}, {0.18f, 1.15f}, {0.32f, 0.96f}, {0.45f, 1}});
  auto normal = std::make_shared<engine::AnimationClip>(0.35f);
  normal->track("", engine::AnimProperty::Opacity, {{0, 1}, {0.35f, 0}});
  normal->track("", engine::AnimProperty::Scale, {{0, 1}, {0.35f, 1.12f}});
  animator->addState("Wow Text Perfect", perfect);
  animator->addState("Wow Text Normal", normal);
  game->tip = tip;
  game->tipAnimator = animator;
}

// A notice that drops in from the top edge: its holder sits so that the rest position
// (0, 195) is just above the canvas.
View* buildNotice(View* holder, const char* name, const std::string& text, engine::Text** label) {
  View* notice = addShape(holder, name, {0, 195}, {560, 112}, Color::hex(0x1E2433, 0.88f),
                          ImageShape::RoundedRect, 56);
  auto* img = notice->getComponent<engine::Image>();
  img->outlineWidth = 4;
  img->outlineColor = Color::white().withAlpha(0.8f);
  engine::Text* t = addLabel(notice, "Text", text, 46, {0, 0}, {530, 100});
  if (label) *label = t;
  return notice;
}

void buildTopBar(View* screen, UIController* ui, UIGameScreen* game, float top) {
  View* bar = screen->addChild("TopBar");
  bar->setLocalPosition(0, top - kTopBarInset);
  bar->setSize(engine::kCanvasWidth, 150);
  bar->setSortingOrder(8);

  View* outLeft = bar->addChild("PosOutLeft");
  outLeft->setLocalPosition(-engine::kCanvasWidth / 2 - 80, 0);  // in: 150 to the right
  ui->posOutLeft = outLeft;
  View* back = addRoundButton(bar, "BtnBackGame", {outLeft->localPosition().x, 0}, 112);
  addChevron(back);
  back->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnBackGameOnClick);
  ui->btnBackGame = back;

  View* counter = addShape(bar, "CoinCounter", {400, 0}, {236, 92}, Color::black().withAlpha(0.3f),
                           ImageShape::RoundedRect, 46);
  addCoinIcon(counter, {-78, 0}, 70);
  engine::Text* coins = addLabel(counter, "TxtCoin", "0", 50, {26, 0}, {150, 80});
  ui->coinCounter = counter;
  // One label serves both balance writers while the game screen is the only screen.
  ui->txtCoin = coins;
  game->txtCoin = coins;
}

void buildSideButtons(View* screen, MapManager* board, UIController* ui, UIGameScreen* game,
                      float wheelY) {
  auto anchor = [&](const char* name, float x) {
    View* v = screen->addChild(name);
    v->setLocalPosition(x, 0);
    v->setSize(0, 0);
    return v;
  };
  game->posLeftIn = anchor("PosLeftIn", -kSideInX);
  game->posLeftOut = anchor("PosLeftOut", -kSideOutX);
  game->posRightIn = anchor("PosRightIn", kSideInX);
  game->posRightOut = anchor("PosRightOut", kSideOutX);

  View* swap = addRoundButton(screen, "BtnSwap", {-kSideOutX, wheelY + 60}, kSideButton);
  addShuffleIcon(swap);
  swap->getComponent<engine::Button>()->onClick.add(ui, &UIController::BtnSwapOnClick);
  game->btnSwap = swap;

  View* hint = addRoundButton(screen, "BtnHint", {kSideOutX, wheelY + 60}, kSideButton);
  addHintIcon(hint);
  View* price = addShape(hint, "CoinHintRnd", {0, -70}, {120, 48}, Color::hex(0x2A8C4A),
                         ImageShape::RoundedRect, 24);
  addLabel(price, "Price", "100", 34, {0, 0}, {110, 44});
  game->btnHint = hint;

  // Shown by the board once their tutorials have been seen.
  View* bonus = addRoundButton(screen, "BtnBonus", {-kSideOutX, wheelY + 260}, kSideButton);
  addLabel(bonus, "Icon", "ABC", 34, {0, 6}, {110, 50});
  View* badge =
      addShape(bonus, "Badge", {46, 46}, {52, 52}, Color::hex(0xE8505B), ImageShape::Circle);
  game->txtBonus = addLabel(badge, "TxtBonus", "", 30, {0, 0}, {50, 40});
  auto* follow = bonus->addComponent<BadgeFollowsText>();
  follow->text = game->txtBonus;
  follow->badge = badge;
  game->btnBonus = bonus;
  game->btnBonusWord = bonus;
  board->btnBonusWords = bonus;
  bonus->setActive(false);

  View* bull = addRoundButton(screen, "BtnBull", {-kSideOutX, wheelY - 140}, kSideButton);
  addShape(bull, "Ring", {0, 0}, {70, 70}, Color::hex(0xE8505B), ImageShape::Circle);
  addShape(bull, "Eye", {0, 0}, {30, 30}, Color::white(), ImageShape::Circle);
  game->btnBull = bull;
  board->btnBullEyes = bull;
  bull->setActive(false);

  View* rocket = addRoundButton(screen, "BtnRocket", {kSideOutX, wheelY - 140}, kSideButton);
  View* body =
      addShape(rocket, "Body", {0, 4}, {34, 74}, Color::white(), ImageShape::RoundedRect, 17);
  body->setRotation(-35);
  game->btnRocket = rocket;
  board->btnRocket = rocket;
  rocket->setActive(false);
}

}  // namespace

GameScene BuildGameScene(engine::View& parent, float canvasHeight, GameSceneOptions options) {
  GameScene out;
  const float top = canvasHeight / 2;

  View* soundView = parent.addChild("SoundController");
  std::unique_ptr<engine::AudioBackend> audio = std::move(options.audio);
  if (!audio) {
    // Silent, busy for each clip's length on the game clock; a low rate keeps making the
    // clips cheap, and nothing is heard anyway.
    audio = std::make_unique<engine::NullAudioBackend>([] { return engine::Time::timeAsDouble(); },
                                                       engine::AudioBackend::kDefaultEffectPlayers,
                                                       engine::AudioFormat{8000, 1});
  }
  out.sound = soundView->addComponent<SoundController>(std::move(audio));

  View* uiView = parent.addChild("UIController");
  out.ui = uiView->addComponent<UIController>();

  // The game screen: its own image is the level's background, so every child draws on it.
  View* screen = parent.addChild("GameScreen");
  screen->setSize(engine::kCanvasWidth, canvasHeight);
  out.game = screen->addComponent<UIGameScreen>();
  out.game->bg = addImage(screen, Color::white().withAlpha(0));
  out.game->clrCircle = Color::white().withAlpha(0.78f);
  out.ui->gameScreen = screen;
  out.ui->game = out.game;

  // Soft hills along the bottom, over the background and under the board.
  addShape(screen, "HillBack", {-330, -top - 260}, {1500, 900}, Color::white().withAlpha(0.10f),
           ImageShape::Circle);
  addShape(screen, "HillFront", {420, -top - 400}, {1400, 1000}, Color::white().withAlpha(0.12f),
           ImageShape::Circle);

  BoardSceneLayout layout;
  out.board = BuildBoardScene(*screen, layout);
  out.game->circle = out.board->wheelDisc;
  out.game->txtLevel = out.board->txtLevel;
  out.game->txtMember = out.board->txtMember;

  buildSideButtons(screen, out.board, out.ui, out.game, layout.wheelY);
  buildPraiseBanner(screen, out.game, layout.gridY);

  // Notices drop from the top edge, above everything but the top bar's buttons.
  View* notices = screen->addChild("Notices");
  notices->setLocalPosition(0, top - 135);
  notices->setSortingOrder(9);
  out.ui->BonusWordWarning =
      buildNotice(notices, "BonusWordWarning", "Bonus word already found", nullptr);
  out.ui->LetterWarning = buildNotice(notices, "LetterWarning", "", &out.ui->txtLetterWarning);

  buildTopBar(screen, out.ui, out.game, top);

  // Buttons move here while a level is in play, drawn above the board.
  View* topLayer = screen->addChild("GroupTopLayer");
  topLayer->setSortingOrder(7);
  out.game->groupTopLayer = topLayer;

  if (options.autoplay) {
    View* botView = parent.addChild("Autoplay");
    out.autoplay = botView->addComponent<Autoplay>(*options.autoplay);
  }
  return out;
}

}  // namespace scene
