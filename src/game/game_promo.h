#pragma once
// The game's cross promotion: the promotion list named in the settings is fetched when the
// component starts (none named: it stays idle), and the video is downloaded and shown only at
// quiet moments, when no level is in play and no ad covers the game. Before the privacy notice
// is accepted the list is not asked for.
#include <string>

#include "framework/promo/promo_manager.h"
#include "game/consent.h"

class GamePromo : public framework::PromoManager {
 public:
  using PromoManager::PromoManager;

  std::string listUrl;  // empty: no promotion

  void start() override;
  bool IsSafeToDownload() const override { return isQuiet(); }
  bool IsSafeToShow() const override { return isQuiet(); }

 private:
  bool isQuiet() const;
  Consent::Handle fetchAfterConsent_;
};
