/*
 * Presents a level around its board and keeps the labels, badges and side buttons in line with
 * stored progress. Enabling the screen while a level is being played runs OnScreenShown, which
 * resets the labels, lets ShowScreen prepare the background and refreshes the badges. The end of
 * the background fade then slides the buttons in, lifts them to the top layer and starts the
 * board. Coin balance and booster stocks are read from the preferences store at each refresh and
 * not kept here. The board and the controller are looked up at each use and may be null, so the
 * code tests them first.
 */
#include "ui/ui_game_screen.h"

#include <cstdint>
#include <string>

#include "board/map_manager.h"
#include "board/pool.h"
#include "content/level_map_manager.h"
#include "engine/animator.h"
#include "engine/ease.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "game/game_context.h"
#include "ui/letterbox_match.h"
#include "ui/ui_controller.h"

namespace {

// The current member's record, or null when the board names none of the catalogue.
const LevelMember* currentMember(const MapManager& board) {
  // The group index counts from 0 but the member index from 1: groupLv 0 with idgroup 1 is the
  // first member of the first group. The result points into the catalogue's own list, so it must
  // not outlive it.
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || board.groupLv < 0 ||
      board.groupLv >= static_cast<int>(catalogue->lstGroupLv.size()))
    return nullptr;
  const GroupLevel& group = catalogue->lstGroupLv[static_cast<size_t>(board.groupLv)];
  if (board.idgroup < 1 || board.idgroup > static_cast<int>(group.lstMember.size())) return nullptr;
  return &group.lstMember[static_cast<size_t>(board.idgroup - 1)];
}

engine::Color groupColor(const MapManager& board) {
  // Needs only a valid group, so a board whose member index is out of range still gets its group's
  // colour. Without a group a fixed colour stands in.
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  if (!catalogue || board.groupLv < 0 ||
      board.groupLv >= static_cast<int>(catalogue->lstGroupLv.size()))
    return engine::Color::hex(0xF2994A);
  return catalogue->GetColor(catalogue->lstGroupLv[static_cast<size_t>(board.groupLv)].c);
}

// The member picture key: the picture file name without ".jpg".
std::string pictureKey(const LevelMember& member) {
  // "cat.jpg" becomes "cat", while "cat.JPG" stays as it is. The length test keeps a bare ".jpg"
  // from turning into an empty key, which means no picture.
  std::string key = member.d;
  if (key.size() > 4 && key.ends_with(".jpg")) key.resize(key.size() - 4);
  return key;
}

engine::Text* textOf(engine::View* v) {
  // A text on the view itself wins over one found among its children, so an entry template may be
  // built either way.
  if (!v) return nullptr;
  if (auto* t = v->getComponent<engine::Text>()) return t;
  return v->getComponentInChildren<engine::Text>(true);
}

}  // namespace

UIGameScreen::UIGameScreen() = default;

UIGameScreen::~UIGameScreen() {
  // Cleared only while it still points here, so a screen that has registered since is not dropped
  // from the context.
  if (GameContext::current().gameScreen == this) GameContext::current().gameScreen = nullptr;
}

void UIGameScreen::awake() { GameContext::current().gameScreen = this; }

void UIGameScreen::onDestroy() {
  if (GameContext::current().gameScreen == this) GameContext::current().gameScreen = nullptr;
}

void UIGameScreen::onEnable() {
  // Shown with no level open (the scene loading, the screen coming back before the next
  // level is chosen): there is nothing to show yet; opening a level runs it.
  const MapManager* board = boardInPlay();
  if (board && board->isPlaying) OnScreenShown();
}

void UIGameScreen::onDisable() {
  // A half-drawn trace must not be waiting when the screen comes back.
  MapManager* board = boardInPlay();
  if (board && board->line) board->line->setPositionCount(0);
}

void UIGameScreen::OnScreenShown() {
  if (txtBonus) txtBonus->setText("");
  if (circle) circle->color = circle->color.withAlpha(0);
  // Parked at the outer left anchor until the background has faded in and BtnBonusMoveIn slides it
  // back.
  if (btnBonus) btnBonus->setLocalPosition(xOf(posLeftOut), btnBonus->localPosition().y);
  if (bg) bg->color = engine::Color::white().withAlpha(0);
  ShowScreen();
  // Adding 0 leaves the balance alone and just writes it to the label.
  SetCoin(0);
  CheckSupport();
  if (controller()) controller()->BtnBackGameMoveIn();
  for (engine::Text* caption : {txtLevel, txtMember}) {
    if (!caption) continue;
    // The screen can be shown again while the captions are still fading; the old fade must go, or
    // two would drive one colour.
    engine::tween::kill(caption);
    caption->color = engine::Color::white().withAlpha(0);
    engine::tween::color(caption, engine::Color::white(), 0.3f);
  }
  CheckFreeGift();
}

void UIGameScreen::ShowScreen() {
  MapManager* board = boardInPlay();
  if (board && bg && !board->isDailyPuzzle) {
    const LevelMember* member = currentMember(*board);
    const std::string key = member ? pictureKey(*member) : std::string();
    // "bg/<member picture>" when the assets have it; otherwise a soft gradient of the group
    // colour, so a missing picture never leaves the board on black.
    std::string picture = key.empty() ? std::string() : "bg/" + key;
    if (!picture.empty() && !engine::current().resources.exists(picture)) picture.clear();
    bg->picture = picture;
    if (picture.empty()) {
      const engine::Color theme = groupColor(*board);
      // The blend goes 30% of the way to white for the first two corners and 38% of the way to
      // black for the last two: a channel of 0.5 becomes 0.65 and 0.31. Alpha is forced to 1 so
      // that the gradient is opaque whatever the group colour holds.
      const engine::Color sky = engine::lerp(theme, engine::Color::white(), 0.30f).withAlpha(1);
      const engine::Color ground = engine::lerp(theme, engine::Color::black(), 0.38f).withAlpha(1);
      bg->gradient = {{sky, sky, ground, ground}};
    } else {
      // The same image serves every level, so a gradient left by an earlier one has to be removed.
      bg->gradient.reset();
    }
    ShowDecoration(key);
  } else if (board && bg) {
    // The daily puzzle has no group picture: a soft sky of its own, so the light hidden
    // squares stand out.
    bg->picture.clear();
    const engine::Color sky = engine::lerp(groupColor(*board), engine::Color::white(), 0.55f);
    const engine::Color ground = engine::lerp(groupColor(*board), engine::Color::black(), 0.25f);
    bg->gradient = {{sky.withAlpha(1), sky.withAlpha(1), ground.withAlpha(1), ground.withAlpha(1)}};
    // An empty key only removes the previous level's decoration.
    ShowDecoration({});
  }
  if (bg) bg->color = engine::Color::white().withAlpha(0);
  MatchLetterbox(view());
  if (board && imgTip) imgTip->color = groupColor(*board);
  // Runs once the background is visible. The board is looked up again inside, since it may have
  // changed during the fade.
  auto afterFade = [this] {
    BtnMoveIn();
    BtnBonusMoveIn();
    if (groupTopLayer) {
      for (engine::View* b : {btnBonus, btnHint, btnBull, btnRocket, btnSwap, btnFreeGift}) {
        if (!b) continue;
        b->setParent(groupTopLayer, true);
        // Each button goes to the front in turn, so they end up in reverse: btnFreeGift first and
        // btnBonus sixth when all are present, before the layer's other children.
        b->setAsFirstSibling();
      }
    }
    if (boardInPlay()) boardInPlay()->ShowStartGame();
  };
  // With no background there is no fade to wait for, but the buttons and the board must still
  // start.
  if (!bg) {
    afterFade();
    return;
  }
  engine::tween::kill(bg);
  engine::tween::color(bg, engine::Color::white(), 0.3f)
      .ease(engine::Ease::InSine)
      .onComplete(afterFade);
}

void UIGameScreen::ShowDecoration(const std::string& key) {
  // The old decoration goes before any early return, so a level without one does not keep its
  // predecessor's.
  if (effBg) {
    effBg->destroy();
    effBg = nullptr;
  }
  if (key.empty() || !decorationTemplates) return;
  // Names must match the key exactly. The loop does not stop at a match, so the last of several
  // templates with one name is used.
  const engine::View* templ = nullptr;
  for (const auto& child : decorationTemplates->children())
    if (child->name() == key) templ = child.get();
  if (!templ) return;  // a member may have no decoration: the picture alone
  effBg = engine::View::instantiate(*templ, view());
  effBg->setActive(true);
  effBg->setAsFirstSibling();  // behind the board and the buttons, over the background
}

// The button jumps to fromX even if it was caught halfway through another slide, whose tween is
// stopped first. Only x moves; the height is kept.
void UIGameScreen::slideX(engine::View* button, float fromX, float toX) {
  if (!button) return;
  engine::tween::kill(button);
  button->setLocalPosition(fromX, button->localPosition().y);
  engine::tween::moveLocalX(button, toX, kSlideTime);
}

// Hint, rocket and free gift use the right edge, bullseye and swap the left. The bonus button has
// its own pair of slides. A missing anchor counts as x 0.
void UIGameScreen::BtnMoveIn() {
  slideX(btnHint, xOf(posRightOut), xOf(posRightIn));
  slideX(btnBull, xOf(posLeftOut), xOf(posLeftIn));
  slideX(btnRocket, xOf(posRightOut), xOf(posRightIn));
  slideX(btnSwap, xOf(posLeftOut), xOf(posLeftIn));
  slideX(btnFreeGift, xOf(posRightOut), xOf(posRightIn));
}

void UIGameScreen::BtnMoveOut() {
  slideX(btnHint, xOf(posRightIn), xOf(posRightOut));
  slideX(btnBull, xOf(posLeftIn), xOf(posLeftOut));
  slideX(btnRocket, xOf(posRightIn), xOf(posRightOut));
  slideX(btnSwap, xOf(posLeftIn), xOf(posLeftOut));
  slideX(btnFreeGift, xOf(posRightIn), xOf(posRightOut));
}

void UIGameScreen::BtnBonusMoveIn() { slideX(btnBonus, xOf(posLeftOut), xOf(posLeftIn)); }

void UIGameScreen::BtnBonusMoveOut() { slideX(btnBonus, xOf(posLeftIn), xOf(posLeftOut)); }

// Undoes the move to the top layer made after ShowScreen's fade. Both places list the same six
// buttons; one missing here would stay in that layer after the level is left.
void UIGameScreen::SetBtnWhenBackGame() {
  for (engine::View* b : {btnBonus, btnHint, btnBull, btnRocket, btnSwap, btnFreeGift}) {
    if (!b) continue;
    b->setParent(view(), true);
    b->setAsFirstSibling();
  }
}

void UIGameScreen::SetCoin(int coin) {
  const int32_t balance = engine::current().prefs.addInt("Coin", coin);
  if (txtCoin) txtCoin->setText(std::to_string(balance));
}

void UIGameScreen::CheckSupport() {
  struct Booster {
    const char* key;
    engine::View* price;
    engine::View* stock;
    engine::Text* count;
    engine::Image* icon;
    // The icon names are references to this screen's own strings, which is enough because the
    // table lives only for this call.
    const std::string& normal;
    const std::string& paid;
  };
  const Booster boosters[] = {
      {"HintRnd", coinHintRnd, numHintRnd, txtNumHintRnd, imgHint, hintNor, hintCoin},
      {"HintChs", coinHintChs, numHintChs, txtNumHintChs, imgBulleye, bullEyeNor, bullEyeCoin},
      {"Rocket", coinRocket, numnRocket, txtNumRocket, imgRocket, rocketNor, rocketCoin},
  };
  engine::PrefsStore& prefs = engine::current().prefs;
  for (const Booster& b : boosters) {
    const int stock = prefs.getInt(b.key, 0);
    // A stock of 3 shows the stock badge with "3" and the normal icon; 0, a missing value or a
    // negative one shows the price badge and the paid icon.
    const bool paid = stock <= 0;
    if (b.price) b.price->setActive(paid);
    if (b.stock) b.stock->setActive(!paid);
    if (!paid && b.count) b.count->setText(std::to_string(stock));
    if (b.icon) b.icon->picture = paid ? b.paid : b.normal;
  }
}

void UIGameScreen::CheckFreeGift() {
  if (btnFreeGift)
    btnFreeGift->setActive(engine::current().prefs.getInt("FreeGift", 0) < kFreeGiftLimit);
}

void UIGameScreen::BtnDictOnClick() {
  const MapManager* board = boardInPlay();
  if (board && board->isChoosing) return;
  // Checked before the dimming layer is touched, or a missing popup would leave the screen dimmed
  // with nothing to close.
  if (!popupBonusWord) return;
  UIController* ui = controller();
  if (ui && ui->groupPopup) {
    if (auto* dim = ui->groupPopup->getComponent<engine::Image>()) {
      engine::tween::kill(dim);
      dim->color = ui->groupPopupColorActive.withAlpha(0);
      ui->groupPopup->setActive(true);
      engine::tween::color(dim, ui->groupPopupColorActive, 0.25f).ease(engine::Ease::InSine);
    } else {
      ui->groupPopup->setActive(true);
    }
  }
  engine::tween::kill(popupBonusWord);
  popupBonusWord->setScale(0);
  popupBonusWord->setActive(true);
  // Overshoots to 1.05 and settles at 1.0, 0.35 s in all. The popup is set as target so that
  // BtnCloseBonusWord can stop the sequence midway.
  engine::tween::sequence()
      .append(engine::tween::scale(popupBonusWord, 1.05f, 0.25f).ease(engine::Ease::OutSine))
      .append(engine::tween::scale(popupBonusWord, 1.0f, 0.1f).ease(engine::Ease::InSine))
      .setTarget(popupBonusWord);

  if (!groupBonus || !txtWordBonus) return;
  // Emptied before the board is tested, so that without a board the list is blank instead of
  // showing the last level's words.
  Pool::Recycle(groupBonus);
  if (!board) return;
  for (const std::string& word : board->play().bonusWords()) {
    engine::View* entry = Pool::GetObjInPool(*txtWordBonus, groupBonus);
    entry->setActive(true);
    const engine::Vec3 at = entry->localPosition();
    entry->setLocalPosition({at.x, at.y, 0});
    if (engine::Text* text = textOf(entry)) text->setText(word);
  }
}

void UIGameScreen::BtnCloseBonusWord() {
  UIController* ui = controller();
  engine::View* dimView = ui ? ui->groupPopup : nullptr;
  if (engine::Image* dim = dimView ? dimView->getComponent<engine::Image>() : nullptr) {
    engine::tween::kill(dim);
    // Fades from the present alpha, not from the full one, so closing during the opening fade
    // makes no jump.
    engine::tween::color(dim, dim->color.withAlpha(0), 0.25f).ease(engine::Ease::InSine);
  }
  if (!popupBonusWord) {
    if (dimView) dimView->setActive(false);
    return;
  }
  // Stops an opening still under way, which would otherwise drive the scale against the closing
  // one. Popup and dimming layer are switched off together once the popup has shrunk.
  engine::tween::kill(popupBonusWord);
  engine::tween::scale(popupBonusWord, 0.0f, 0.25f)
      .ease(engine::Ease::InSine)
      .onComplete([this, dimView] {
        if (popupBonusWord) popupBonusWord->setActive(false);
        if (dimView) dimView->setActive(false);
      });
}

// A board set on this screen takes precedence over the global one; the result can be null.
MapManager* UIGameScreen::boardInPlay() const { return board_ ? board_ : MapManager::Ins(); }

UIController* UIGameScreen::controller() const {
  return controller_ ? controller_ : UIController::Ins();
}
