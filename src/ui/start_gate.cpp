/*
 * Asks the player filter for a decision once, however often the component is enabled, and passes
 * the answer to the callbacks. The decision arrives in decided(), so onPlay, onRestricted and any
 * overrides must be set before the component is enabled.
 */
#include "ui/start_gate.h"

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/view.h"

void StartGate::onEnable() {
  if (asked_) return;
  asked_ = true;
  // Until the privacy notice is accepted nothing is sent out: the locale decides alone.
  const bool noticeAccepted = engine::current().prefs.getInt("Policy", 0) == 1;
  // The override counts whenever it is set, even to false; the device is the fallback.
  const bool reachable = networkReachable.value_or(engine::current().device.isNetworkReachable());
  engine::HttpClient& client = http ? *http : engine::current().http;
  startRoutine(filter.Decide(client, locale.value_or(engine::DeviceInfo::locale()), noticeAccepted,
                             reachable, [this](framework::StartDecision d) { decided(d); }));
}

void StartGate::decided(framework::StartDecision decision) {
  decision_ = decision;
  if (decision == framework::StartDecision::Play) {
    engine::log::plain("start gate: play");
    if (onPlay) onPlay();
    return;
  }
  engine::log::plain("start gate: this start is restricted");
  if (restrictedMessage) restrictedMessage->setActive(true);
  if (onRestricted) onRestricted();
}

// decision_ is empty until the answer arrives, so earlier keys do nothing.
void StartGate::onKeyDown(engine::Key) {
  if (decision_ == framework::StartDecision::Restricted) BtnRestrictedOnClick();
}

void StartGate::BtnRestrictedOnClick() {
  if (onDismiss) onDismiss();
}
