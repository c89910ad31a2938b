#pragma once
// ALSA prints its complaints (no sound card, an unknown device) straight on stderr while the
// sound system opens; they go to the log instead, so a start without sound stays quiet.

namespace engine {

// Before the sound system opens. Does nothing where ALSA is not installed.
void RouteAlsaMessagesToLog();

}  // namespace engine
