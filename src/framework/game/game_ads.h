#pragma once
// The game's door to advertisements, as the screens use it. Until the ad layer exists no
// interstitial is ever available, so ShowFull calls its callback at once and returns false,
// exactly what it does when the network has nothing to show.
#include <functional>
#include <string>

class GameAds {
 public:
  using Callback = std::function<void()>;
  // Shows the interstitial in its place: returns true when it took the callback and will call
  // it once the ad has closed, false when none is shown.
  using Interstitial = std::function<bool(const Callback& done)>;

  // Offers an interstitial for `reason` at `placement`; the callback always runs exactly once:
  // at once when nothing is shown (returns false), or after the ad has closed (returns true).
  static bool ShowFull(const std::string& reason, const std::string& placement, Callback callBack);

  // Puts an interstitial in place; an empty one removes it.
  static void SetInterstitial(Interstitial interstitial);

  // The last request, for the record ("next"/"complete").
  static const std::string& lastReason();
  static const std::string& lastPlacement();
};
