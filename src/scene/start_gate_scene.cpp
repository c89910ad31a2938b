/*
 * Builds a start gate component on a full-canvas view, with a hidden full-canvas message whose
 * click goes back to that gate.
 */
#include "scene/start_gate_scene.h"

#include "engine/button.h"
#include "engine/text.h"
#include "engine/view.h"
#include "scene/ui_widgets.h"
#include "ui/start_gate.h"

namespace scene {

StartGate* BuildStartGate(engine::View& parent, float canvasHeight) {
  using namespace scene::ui;
  engine::View* root = parent.addChild("PlayerFilter");
  root->setSize(engine::kCanvasWidth, canvasHeight);
  auto* gate = root->addComponent<StartGate>();

  // The plate spans the canvas and carries the Button itself, so a click anywhere on it counts. It
  // starts inactive, and the gate keeps a pointer to it so that it can be shown later.
  engine::View* message =
      addShape(root, "RestrictedMessage", {0, 0}, {engine::kCanvasWidth, canvasHeight}, kInk);
  engine::Text* line = addLabel(message, "Message", framework::PlayerFilter::kRestrictedMessage, 64,
                                {0, 60}, {880, 400});
  line->wrap = true;
  addLabel(message, "Hint", "Click or press a key to close.", 40, {0, -220}, {880, 80},
           engine::Color::white().withAlpha(0.7f), false);
  message->addComponent<engine::Button>()->onClick.add(gate, &StartGate::BtnRestrictedOnClick);
  message->setActive(false);
  gate->restrictedMessage = message;
  return gate;
}

}  // namespace scene
