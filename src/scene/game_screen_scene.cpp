#include "scene/game_screen_scene.h"

#include <string>

#include "board/map_manager.h"
#include "content/level_map_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/layout.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/board_effects_scene.h"
#include "scene/board_scene.h"
#include "scene/ui_widgets.h"
#include "ui/definition_card.h"
#include "ui/drift_decoration.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using ui::addImage;
using ui::addLabel;
using ui::addShape;

// Layout of the game screen on the 1080-wide canvas (centre origin, y up).
constexpr float kSideInX = 420;   // side buttons at rest, left and right
constexpr float kSideOutX = 660;  // outside the visible area
constexpr float kSideButton = 132;
constexpr float kIconSize = 92;
constexpr Color kBonusListInk = Color::hex(0x2B3145);
constexpr Color kPriceGreen = Color::hex(0x2A9D5C);
constexpr float kPraiseY = -85;     // below the grid's lowest row, above the wheel's disc
constexpr float kNoticeRowX = -50;  // midway between the back arrow and the coin counter

// The bonus count's badge shows only once there is a count to show.
class BadgeFollowsText : public engine::Behaviour {
 public:
  engine::Text* text = nullptr;
  View* badge = nullptr;
  void update() override {
    if (text && badge) badge->setActive(!text->text().empty());
  }
  bool isAnimating() const override { return false; }
};

engine::Image* addPicture(View* parent, const char* name, const std::string& picture, Vec2 at,
                          float size) {
  View* v = parent->addChild(name);
  v->setLocalPosition(at.x, at.y);
  v->setSize(size, size);
  engine::Image* img = addImage(v, Color::white());
  img->picture = picture;
  img->preserveAspect = true;
  return img;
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

// The price badge under a booster: a green pill with a coin and the price.
View* addPriceBadge(View* button, const char* name, int price) {
  View* badge =
      addShape(button, name, {0, -70}, {144, 50}, kPriceGreen, ImageShape::RoundedRect, 25);
  auto* img = badge->getComponent<engine::Image>();
  img->outlineWidth = 3;
  img->outlineColor = Color::white();
  // The price clear of the coin, with its plate too in high contrast.
  addPicture(badge, "Coin", "icon/coin", {-46, 0}, 38);
  addLabel(badge, "Price", std::to_string(price), 36, {20, 0}, {88, 44});
  return badge;
}

// The stock badge at the top right of a booster: a red disc with the count.
View* addStockBadge(View* button, const char* name, engine::Text** count) {
  View* badge = addShape(button, name, {48, 48}, {54, 54}, palette::kRose, ImageShape::Circle);
  auto* img = badge->getComponent<engine::Image>();
  img->outlineWidth = 3;
  img->outlineColor = Color::white();
  *count = addLabel(badge, "Count", "0", 36, {0, 0}, {50, 40});
  return badge;
}

void buildTopBar(View* screen, GameScreenScene& out, UIController* ui, float top) {
  View* bar = screen->addChild("TopBar");
  bar->setLocalPosition(0, top - kGameTopBarInset);
  bar->setSize(engine::kCanvasWidth, 150);
  bar->setSortingOrder(8);
  out.topBar = bar;

  const float outLeftX =
      ui && ui->posOutLeft ? ui->posOutLeft->localPosition().x : -engine::kCanvasWidth / 2 - 80;
  if (ui && !ui->posOutLeft) {
    View* anchor = bar->addChild("PosOutLeft");
    anchor->setLocalPosition(outLeftX, 0);
    ui->posOutLeft = anchor;
  }
  View* back = addRoundButton(bar, "BtnBackGame", {outLeftX, 0}, 112);
  addPicture(back, "Icon", "icon/back", {-4, 0}, 64);
  out.btnBackGame = back;

  // Dark enough that the white count reads on the palest sky.
  View* counter = addShape(bar, "CoinCounter", {396, 0}, {240, 92}, palette::kInk.withAlpha(0.7f),
                           ImageShape::RoundedRect, 46);
  addPicture(counter, "CoinIcon", "icon/coin", {-80, 0}, 76);
  out.game->txtCoin = addLabel(counter, "TxtCoin", "0", 50, {24, 0}, {150, 80});
  out.coinCounter = counter;
}

void buildBoosterButtons(View* screen, GameScreenScene& out, float wheelY) {
  UIGameScreen* game = out.game;
  MapManager* board = out.board;
  View* hint = addRoundButton(screen, "BtnHint", {kSideOutX, wheelY + 60}, kSideButton);
  game->imgHint = addPicture(hint, "Icon", game->hintNor, {0, 4}, kIconSize);
  game->coinHintRnd = addPriceBadge(hint, "CoinHintRnd", 100);
  game->numHintRnd = addStockBadge(hint, "NumHintRnd", &game->txtNumHintRnd);
  game->btnHint = hint;

  // The bull's-eye and the rocket show once their tutorials have been seen.
  View* bull = addRoundButton(screen, "BtnBull", {-kSideOutX, wheelY - 140}, kSideButton);
  game->imgBulleye = addPicture(bull, "Icon", game->bullEyeNor, {0, 4}, kIconSize);
  game->coinHintChs = addPriceBadge(bull, "CoinHintChs", 200);
  game->numHintChs = addStockBadge(bull, "NumHintChs", &game->txtNumHintChs);
  game->btnBull = bull;
  board->btnBullEyes = bull;
  bull->setActive(false);

  View* rocket = addRoundButton(screen, "BtnRocket", {kSideOutX, wheelY - 140}, kSideButton);
  game->imgRocket = addPicture(rocket, "Icon", game->rocketNor, {0, 4}, kIconSize);
  game->coinRocket = addPriceBadge(rocket, "CoinRocket", 300);
  game->numnRocket = addStockBadge(rocket, "NumRocket", &game->txtNumRocket);
  rocket->getComponent<engine::Button>()->onClick.add(game, &UIGameScreen::BtnRocketOnClick);
  game->btnRocket = rocket;
  board->btnRocket = rocket;
  rocket->setActive(false);
}

void buildOtherButtons(View* screen, GameScreenScene& out, float wheelY) {
  UIGameScreen* game = out.game;
  View* swap = addRoundButton(screen, "BtnSwap", {-kSideOutX, wheelY + 60}, kSideButton);
  addPicture(swap, "Icon", "icon/shuffle", {0, 0}, 80);
  game->btnSwap = swap;

  // Shown by the board once the bonus-word tutorial has been seen.
  View* bonus = addRoundButton(screen, "BtnBonus", {-kSideOutX, wheelY + 260}, kSideButton);
  addPicture(bonus, "Icon", "icon/book", {0, 2}, 80);
  View* badge = addShape(bonus, "Badge", {48, 48}, {54, 54}, palette::kRose, ImageShape::Circle);
  game->txtBonus = addLabel(badge, "TxtBonus", "", 36, {0, 0}, {50, 40});
  auto* follow = bonus->addComponent<BadgeFollowsText>();
  follow->text = game->txtBonus;
  follow->badge = badge;
  bonus->getComponent<engine::Button>()->onClick.add(game, &UIGameScreen::BtnDictOnClick);
  game->btnBonus = bonus;
  game->btnBonusWord = bonus;
  out.board->btnBonusWords = bonus;
  bonus->setActive(false);

  View* gift = addRoundButton(screen, "BtnFreeGift", {kSideOutX, wheelY + 260}, kSideButton);
  addPicture(gift, "Icon", "icon/gift", {0, 8}, 84);
  View* tag =
      addShape(gift, "Free", {0, -58}, {124, 44}, palette::kRose, ImageShape::RoundedRect, 22);
  addLabel(tag, "Text", "FREE", 36, {0, 0}, {120, 40});
  game->btnFreeGift = gift;
}

void buildSideButtons(View* screen, GameScreenScene& out, float wheelY) {
  auto anchor = [&](const char* name, float x) {
    View* v = screen->addChild(name);
    v->setLocalPosition(x, 0);
    v->setSize(0, 0);
    return v;
  };
  out.game->posLeftIn = anchor("PosLeftIn", -kSideInX);
  out.game->posLeftOut = anchor("PosLeftOut", -kSideOutX);
  out.game->posRightIn = anchor("PosRightIn", kSideInX);
  out.game->posRightOut = anchor("PosRightOut", kSideOutX);
  buildBoosterButtons(screen, out, wheelY);
  buildOtherButtons(screen, out, wheelY);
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

// A notice that drops in from the top edge into the top bar's row, between the back arrow and
// the coin counter, so it covers neither them, the captions nor the grid; its rest position
// (0, 195) is above the canvas. The screen controller sizes the pill to its text.
View* buildNotice(View* holder, const char* name, const std::string& text, engine::Text** label) {
  View* notice = addShape(holder, name, {0, 195}, {620, 92}, Color::hex(0x1E2433, 0.92f),
                          ImageShape::RoundedRect, 46);
  auto* img = notice->getComponent<engine::Image>();
  img->outlineWidth = 4;
  img->outlineColor = Color::white().withAlpha(0.8f);
  engine::Text* t = addLabel(notice, "Text", text, 36, {0, 0}, {580, 76});
  if (label) *label = t;
  return notice;
}

// The bonus-word list: a white card with a title, the words in a grid of pills, and a
// close button; it opens over the shared dimming layer.
void buildBonusWordPopup(View* screen, GameScreenScene& out, UIController* ui, float canvasHeight) {
  if (ui && !ui->groupPopup) {
    View* dim = addShape(screen, "GroupPopup", {0, 0}, {engine::kCanvasWidth, canvasHeight},
                         Color::black().withAlpha(0));
    dim->setSortingOrder(29);
    dim->setActive(false);
    ui->groupPopup = dim;
  }
  View* popup = addShape(screen, "PopupBonusWord", {0, 80}, {880, 980}, Color::white(),
                         ImageShape::RoundedRect, 56);
  popup->setSortingOrder(30);
  auto* plate = popup->getComponent<engine::Image>();
  plate->outlineWidth = 6;
  plate->outlineColor = Color::hex(0xFFD84A);
  View* header = addShape(popup, "Header", {0, 400}, {880, 180}, Color::hex(0xFFD84A),
                          ImageShape::RoundedRect, 56);
  // The book sits on a dark disc: the light icon alone vanishes into the yellow header.
  addShape(header, "IconPlate", {-320, 6}, {100, 100}, kBonusListInk, ImageShape::Circle);
  addPicture(header, "Icon", "icon/book", {-320, 6}, 70);
  addLabel(header, "Title", "BONUS WORDS", 60, {20, 6}, {540, 100}, kBonusListInk);
  View* close = addRoundButton(popup, "BtnClose", {390, 450}, 104);
  close->getComponent<engine::Image>()->color = palette::kRose;
  addPicture(close, "Icon", "icon/close", {0, 0}, 52);
  close->getComponent<engine::Button>()->onClick.add(out.game, &UIGameScreen::BtnCloseBonusWord);
  addLabel(popup, "Hint", "Extra words you found in this level", 36, {0, 260}, {800, 60},
           Color::hex(0x7A8299));

  View* list = popup->addChild("GroupBonus");
  list->setLocalPosition(0, -100);
  list->setSize(820, 680);
  auto* grid = list->addComponent<engine::GridLayout>();
  grid->cellSize = {250, 76};
  grid->spacing = {20, 20};
  grid->columns = 3;

  View* entry = addShape(popup, "TxtWordBonus", {0, 0}, {250, 76}, Color::hex(0xEEF1F7),
                         ImageShape::RoundedRect, 38);
  // A tap on a found bonus word shows its definition.
  auto* tap = entry->addComponent<DefinitionWordTap>();
  tap->word = addLabel(entry, "Word", "", 40, {0, 0}, {236, 64}, kBonusListInk);
  auto* button = entry->addComponent<engine::Button>();
  button->hitShape = engine::Button::HitShape::Rect;
  button->onClick.add(tap, &DefinitionWordTap::Open);
  entry->setActive(false);

  out.game->popupBonusWord = popup;
  out.game->groupBonus = list;
  out.game->txtWordBonus = entry;
  out.popupBonusWord = popup;
  popup->setActive(false);
}

// Decorations drift over the pictures of the snowy, blooming and autumn members.
struct DecorationLook {
  const char* prefix;
  Color color;
  ImageShape shape;
  float sizeMin, sizeMax, fall, spin;
};
constexpr DecorationLook kDecorations[] = {
    {"winter", Color::white().withAlpha(0.85f), ImageShape::Circle, 8, 22, 70, 0},
    {"frost", Color::white().withAlpha(0.8f), ImageShape::Circle, 6, 18, 55, 0},
    {"flora", Color::hex(0xFFD2E6, 0.85f), ImageShape::RoundedRect, 12, 24, 45, 60},
    {"autumn", Color::hex(0xF2994A, 0.85f), ImageShape::RoundedRect, 14, 26, 50, 90},
    {"starlight", Color::hex(0xFFF6C8, 0.7f), ImageShape::Circle, 4, 10, 12, 0},
};

float spread(int i, int salt) {  // a fixed scatter in [0, 1)
  const unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
  return static_cast<float>((h >> 8) % 10000) / 10000.0f;
}

void buildDecorations(View* screen, UIGameScreen* game, float canvasHeight) {
  View* holder = screen->addChild("Decorations");
  holder->setActive(false);
  game->decorationTemplates = holder;
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue) return;
  for (const GroupLevel& group : catalogue->lstGroupLv)
    for (const LevelMember& member : group.lstMember) {
      std::string key = member.d;
      if (key.ends_with(".jpg")) key.resize(key.size() - 4);
      if (holder->find(key)) continue;
      for (const DecorationLook& look : kDecorations) {
        if (!key.starts_with(std::string(look.prefix) + "_")) continue;
        View* deco = holder->addChild(key);
        deco->setSize(engine::kCanvasWidth, canvasHeight);
        auto* drift = deco->addComponent<DriftDecoration>();
        drift->fallSpeed = look.fall;
        drift->height = canvasHeight + 80;
        drift->spin = look.spin;
        for (int i = 0; i < 28; ++i) {
          const float s = look.sizeMin + (look.sizeMax - look.sizeMin) * spread(i, 3);
          const Vec2 at{(spread(i, 1) - 0.5f) * engine::kCanvasWidth,
                        (spread(i, 2) - 0.5f) * canvasHeight};
          addShape(deco, "Flake", at, {s, look.shape == ImageShape::Circle ? s : s * 0.6f},
                   look.color, look.shape, s * 0.3f);
        }
      }
    }
}

}  // namespace

GameScreenScene BuildGameScreen(engine::View& parent, float canvasHeight, UIController* ui) {
  GameScreenScene out;
  const float top = canvasHeight / 2;

  // The game screen: its own image is the level's background, so every child draws on it.
  View* screen = parent.addChild("GameScreen");
  screen->setSize(engine::kCanvasWidth, canvasHeight);
  out.root = screen;
  out.game = screen->addComponent<UIGameScreen>();
  out.game->bg = addImage(screen, Color::white().withAlpha(0));
  out.game->clrCircle = Color::white().withAlpha(0.78f);
  buildDecorations(screen, out.game, canvasHeight);

  BoardSceneLayout layout;
  out.board = BuildBoardScene(*screen, layout);
  out.game->circle = out.board->wheelDisc;
  out.game->txtLevel = out.board->txtLevel;
  out.game->txtMember = out.board->txtMember;

  buildSideButtons(screen, out, layout.wheelY);
  // The praise banner sits between the grid and the wheel, so the grid just solved stays seen.
  buildPraiseBanner(screen, out.game, kPraiseY);

  // Notices drop from the top edge, above everything but the top bar's buttons.
  View* notices = screen->addChild("Notices");
  notices->setLocalPosition(kNoticeRowX, top - kGameTopBarInset);
  notices->setSortingOrder(9);
  out.notices = notices;
  engine::Text* letterText = nullptr;
  View* bonusNotice = buildNotice(notices, "BonusWordWarning", "Bonus word already found", nullptr);
  View* letterNotice = buildNotice(notices, "LetterWarning", "", &letterText);

  buildTopBar(screen, out, ui, top);
  buildBonusWordPopup(screen, out, ui, canvasHeight);
  BuildBoardEffects(*screen, out.board, ui, canvasHeight);  // boosters' and collectibles' views

  // Buttons move here while a level is in play, drawn above the board.
  View* topLayer = screen->addChild("GroupTopLayer");
  topLayer->setSortingOrder(7);
  out.game->groupTopLayer = topLayer;

  if (ui) {
    ui->gameScreen = screen;
    ui->game = out.game;
    ui->btnBackGame = out.btnBackGame;
    out.btnBackGame->getComponent<engine::Button>()->onClick.add(ui,
                                                                 &UIController::BtnBackGameOnClick);
    ui->BonusWordWarning = bonusNotice;
    ui->LetterWarning = letterNotice;
    ui->txtLetterWarning = letterText;
    if (!ui->coinCounter) ui->coinCounter = out.coinCounter;
    if (!ui->txtCoin) ui->txtCoin = out.game->txtCoin;
    out.game->btnSwap->getComponent<engine::Button>()->onClick.add(ui,
                                                                   &UIController::BtnSwapOnClick);
    out.game->btnHint->getComponent<engine::Button>()->onClick.add(
        ui, &UIController::BtnHintRandomOnClick);
    out.game->btnBull->getComponent<engine::Button>()->onClick.add(
        ui, &UIController::BtnHintChooseOnClick);
  }
  return out;
}

}  // namespace scene
