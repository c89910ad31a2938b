#pragma once
// The settings file: settings.json in the config folder, one JSON object. Missing keys keep
// their defaults and unknown keys are ignored; a malformed file or a value of the wrong kind is
// logged as a warning and the defaults stand. Command-line flags override what the file says.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/command_line.h"

namespace engine {

// The day clock's source when the settings name none: the device clock on the desktop; the web
// build asks its own page, whose Date header the browser lets it read.
#ifndef CW_DEFAULT_TIME_SOURCE_URL
#define CW_DEFAULT_TIME_SOURCE_URL ""
#endif

struct Settings {
  // Addresses of the outside services; empty means the service stays off or uses its fallback.
  std::string timeSourceUrl = CW_DEFAULT_TIME_SOURCE_URL;
  std::string remoteConfigUrl;
  std::string analyticsUrl;
  std::string adNetworkAddress;
  std::string geolocationUrl;  // answers {"country_code": ...} for the start gate
  std::string promoListUrl;    // the cross-promotion list (one record or an array of them)
  // Pages the game opens in the browser; empty: the game's own defaults.
  std::string storePageUrl;      // the game's page in the store (the rate prompt)
  std::string moreGamesUrl;      // the makers' other games
  std::string privacyPolicyUrl;  // the privacy policy (the first start's notice)
  bool analyticsEnabled = true;  // false: no event is recorded or sent
  // The attribution account; the attribution sink stays off unless both are set.
  std::string attributionDevKey;
  std::string attributionAppId;
  std::filesystem::path dataDir;     // empty: Paths::dataDir()
  std::filesystem::path wordnetDir;  // the word definitions' files; empty: the installed ones
  WindowSize window;
  bool fullscreen = false;
  float uiScale = 1.0f;  // also serves as large text; kept within [0.5, 3]
  bool developerMode = false;
  bool adsEnabled = true;  // the player's ads switch (settings popup)

  static std::filesystem::path defaultFile();  // Paths::configDir() / "settings.json"

  // A missing file gives the defaults quietly; anything unreadable gives a warning.
  static Settings load(const std::filesystem::path& file);
  static Settings parse(std::string_view json, std::string_view sourceName = "settings");
  std::string toJson() const;
  bool save(const std::filesystem::path& file) const;

  void applyOptions(const Options& options);
  // dataDir when set, otherwise the XDG data folder.
  std::filesystem::path resolvedDataDir() const;
};

// Sets one true/false key in the settings file (a switch the player flipped), keeping the rest
// of the file as it stands; a missing file is made. A file that is not a JSON object is left
// untouched (logged) and false returned.
bool saveSwitch(const std::filesystem::path& file, std::string_view key, bool value);

// What main needs: the settings file (or --config) read, then the flags applied.
Settings loadSettings(const Options& options);

}  // namespace engine
