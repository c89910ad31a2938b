/*
 * Checks an address, then hands it to the opener set in the game context or, without one, to the
 * browser.
 */
#include "ui/open_url.h"

#include <utility>

#include "engine/log.h"
#include "engine/platform.h"
#include "game/game_context.h"

namespace {

// Returned by reference so that SetUrlOpener can assign through it.
std::function<void(const std::string&)>& opener() { return GameContext::current().urlOpener; }

}  // namespace

bool IsOpenableUrl(const std::string& url) {
  const bool scheme =
      url.starts_with("https://") || url.starts_with("http://") || url.starts_with("appstream://");
  if (!scheme || url.size() > 2048) return false;
  for (char c : url) {
    // Where char is signed, bytes from 0x80 up would be negative and count as control characters;
    // spaces and non-ASCII bytes must arrive percent-encoded.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
  }
  return true;
}

bool OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::log::warning("not opening a malformed address");
    return false;
  }
  if (opener()) {
    opener()(url);
    return true;
  }
  return engine::openInBrowser(url);
}

void SetUrlOpener(std::function<void(const std::string&)> fn) { opener() = std::move(fn); }
