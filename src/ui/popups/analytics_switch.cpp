#include "ui/popups/analytics_switch.h"

#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_services.h"

namespace {

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

}  // namespace

void AnalyticsSwitch::onText(std::string_view text) {
  // Only a lone letter counts; "ab" is ignored.
  if (text == "a" || text == "A") BtnAnalyticsPointerUp();
}

void AnalyticsSwitch::BtnAnalyticsPointerUp() {
  GameServices& services = GameContext::current().services();
  services.SetAnalyticsEnabled(!services.tracking.Enabled());
  SetSwitch();
}

void AnalyticsSwitch::SetSwitch() {
  const bool on = GameContext::current().tracking().Enabled();
  setActive(analyticsOn, on);
  setActive(txtAnalyticsOn, on);
  setActive(analyticsOff, !on);
  setActive(txtAnalyticsOff, !on);
}
