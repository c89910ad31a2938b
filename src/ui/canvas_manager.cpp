/*
 * Builds the overlay at the first request, even one to hide it, and keeps its pointer in the game
 * context for later calls. awake() makes the veil and the label, update() keeps the overlay last
 * among its siblings and steps the dots, and onDestroy() empties the shared pointer so that the
 * next request builds a new one.
 */
#include "ui/canvas_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_context.h"

engine::View*& CanvasManager::canvas() { return GameContext::current().canvas; }
engine::View*& CanvasManager::sSystemLoadingPopup() {
  return GameContext::current().systemLoadingPopup;
}

void CanvasManager::ShowSystemLoadingPopup(bool show) {
  // A reference to the context's slot, so the assignment below stores the new overlay there.
  engine::View*& popup = sSystemLoadingPopup();
  if (!popup) {
    engine::View* parent = canvas();
    if (!parent) return;
    engine::View* overlay = parent->addChild("SystemLoadingPopup");
    overlay->setLocalPosition(0, 0);
    overlay->setScale(1.0f);
    overlay->setSize(parent->size());  // stretched over the whole canvas
    overlay->setSortingOrder(SystemLoadingPopup::kSortingOrder);
    overlay->setBlocksRaycasts(true);
    overlay->addComponent<SystemLoadingPopup>();
    popup = overlay;
  }
  popup->setActive(show);
}

float SystemLoadingPopup::FontSizeFor(const engine::View* canvasView) {
  if (!canvasView) return 80.0f;
  const engine::Vec2 size = canvasView->size();
  // A 1080 x 1920 canvas gives 80, a 720 x 1280 one about 53.
  return 80.0f * std::min(size.x, size.y) / 1080.0f;
}

std::string SystemLoadingPopup::TextAt(double realtimeSeconds) {
  // Negative times count as 0, since fmod would keep their sign. 7.5 seconds gives 1.5, hence two
  // dots and a space.
  const double t = std::fmod(std::max(realtimeSeconds, 0.0), 3.0);
  std::string text = "Loading.";
  text += t >= 1.0 ? '.' : ' ';
  text += t >= 2.0 ? '.' : ' ';
  return text;
}

void SystemLoadingPopup::awake() {
  if (waitText) return;
  engine::View* self = view();
  engine::View* background = self->addChild("Background");
  background->setSize(self->size());
  auto* veil = background->addComponent<engine::Image>();
  veil->color = engine::Color::black().withAlpha(0.75f);

  engine::View* label = self->addChild("WaitText");
  label->setSize(self->size());
  waitText = label->addComponent<engine::Text>("Loading...");
  waitText->color = engine::Color::white();
  waitText->bold = true;
  waitText->wrap = false;
  waitText->fontSize = FontSizeFor(self->parent());
}

void SystemLoadingPopup::update() {
  view()->setAsLastSibling();
  if (waitText) waitText->setText(TextAt(engine::current().time.realtimeAsDouble()));
}

void SystemLoadingPopup::onDestroy() {
  // Cleared only if the slot still names this overlay, so another one stored there is kept.
  if (CanvasManager::sSystemLoadingPopup() == view())
    CanvasManager::sSystemLoadingPopup() = nullptr;
}
