#include "scene/definition_card_scene.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/definition_card.h"
#include "ui/ui_controller.h"

namespace scene {
namespace {

using engine::Color;
using engine::ImageShape;
using engine::Vec2;
using engine::View;
using namespace scene::ui;

constexpr int kCardOrder = 40;  // over the bonus-word list (30), under the flying coins (45)
constexpr Vec2 kPanelSize{860, 720};
// Low on the screen, over the wheel (which cannot be traced while the card is up), so the grid
// and the tapped answer stay in sight above it.
constexpr float kPanelY = -300;
constexpr Color kMuted = Color::hex(0x7A8299);
constexpr Color kRim = Color::hex(0xFFD84A);

}  // namespace

DefinitionCard* BuildDefinitionCard(View& canvas, float canvasHeight, UIController* ui,
                                    const std::filesystem::path& dictionaryFolder) {
  View* root = canvas.addChild("DefinitionCard");
  root->setSize(engine::kCanvasWidth, canvasHeight);
  root->setSortingOrder(kCardOrder);
  addImage(root, Color::hex(0x141826, 0.6f));
  auto* card = root->addComponent<DefinitionCard>();
  if (!dictionaryFolder.empty()) card->SetDictionaryFolder(dictionaryFolder);
  // A tap anywhere but the arrows closes the card; the backdrop also keeps the screen behind
  // from taking the press.
  auto* backdrop = root->addComponent<engine::Button>();
  backdrop->hitShape = engine::Button::HitShape::Rect;
  backdrop->onClick.add(card, &DefinitionCard::Close);

  View* panel = root->addChild("Panel");
  panel->setLocalPosition(0, kPanelY);
  panel->setSize(kPanelSize);
  addShadow(panel, {0, 0}, kPanelSize, ImageShape::RoundedRect, 56, 16);
  View* plate =
      addShape(panel, "Plate", {0, 0}, kPanelSize, Color::white(), ImageShape::RoundedRect, 56);
  plate->getComponent<engine::Image>()->outlineWidth = 6;
  plate->getComponent<engine::Image>()->outlineColor = kRim;
  card->panel = panel;

  const float top = kPanelSize.y / 2;
  // The book on a dark disc, as on the bonus-word list: the card is that list's companion.
  addShape(panel, "IconPlate", {0, top}, {112, 112}, kInk, ImageShape::Circle);
  addIcon(panel, "Icon", "icon/book", {0, top}, 72);

  card->txtWord = addLabel(panel, "Word", "", 84, {0, top - 130}, {780, 110}, kInk);
  card->txtKind = addLabel(panel, "Kind", "", 40, {0, top - 210}, {780, 56}, kMuted, false);
  engine::Text* definition =
      addLabel(panel, "Definition", "", 40, {0, -5}, {760, 250}, kInk, false);
  definition->wrap = true;
  definition->lineSpacing = 1.1f;
  card->txtDefinition = definition;

  const float pager = -top + 150;
  card->txtPage = addLabel(panel, "Page", "", 40, {0, pager}, {240, 60}, kMuted);
  View* previous = addRoundButton(panel, "BtnPrevious", {-300, pager}, 96, kCoral, "icon/back");
  previous->getComponent<engine::Button>()->onClick.add(card, &DefinitionCard::ShowPrevious);
  card->btnPrevious = previous;
  View* next = addRoundButton(panel, "BtnNext", {300, pager}, 96, kCoral, "icon/back");
  if (View* icon = next->find("Icon")) icon->setRotation(180);
  next->getComponent<engine::Button>()->onClick.add(card, &DefinitionCard::ShowNext);
  card->btnNext = next;

  addLabel(panel, "Credit", "Tap to close  \xC2\xB7  definitions from WordNet", 36, {0, -top + 42},
           {830, 48}, kMuted, false);

  root->setActive(false);
  if (ui) ui->definitionCard = card;
  return card;
}

}  // namespace scene
