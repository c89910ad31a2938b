#pragma once
// The start gate: before the game scene, the device's language and region, and (once the
// player has accepted the privacy notice) the country a geolocation service reports for the
// connection, are held against restriction lists. Any failure of a check counts as
// unrestricted. A restricted start does not reach the game: the start-up shows
// kRestrictedMessage (one line on stdout in headless mode) and exits with kRestrictedExitCode.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device_info.h"
#include "engine/routine.h"

namespace engine {
class HttpClient;
}

namespace framework {

enum class StartDecision { Play, Restricted };

class PlayerFilter {
 public:
  // 3 is broken content and 4 a data folder in use: a restricted start has a code of its own.
  static constexpr int kRestrictedExitCode = 5;
  static constexpr const char* kRestrictedMessage = "Crosswheel is not available in your region.";
  static constexpr int kGeolocationTimeoutMs = 5000;
  static constexpr int64_t kGeolocationMaxBytes = 64 * 1024;

  // Language codes: zh covers Chinese in every script (Simplified, Traditional).
  std::vector<std::string> RestrictLanguages = {"zh"};
  std::vector<std::string> RestrictRegions = {"cn", "zh"};
  std::vector<std::string> RestrictRegionsByIP = {"cn"};
  // A service answering a GET with a JSON object holding "country_code"; empty: not asked.
  std::string IPSite;

  // The device checks: the language is one of RestrictLanguages, or the region code in
  // lower case contains one of RestrictRegions.
  bool IsRestrictedLocale(const engine::LocaleParts& locale) const;
  // The geolocation answer: a JSON object whose "country_code" in lower case contains one of
  // RestrictRegionsByIP. Anything unreadable is not restricted.
  bool IsRestrictedAnswer(std::string_view body) const;
  // Whether the geolocation service is to be asked: there is an address and a list, the
  // privacy notice has been accepted and the network is reachable.
  bool ShouldAskGeolocation(bool noticeAccepted, bool networkReachable) const;

  // The whole decision as a routine for the first scene's component (`owner` runs it): the
  // locale first, then the geolocation answer when ShouldAskGeolocation holds, waiting frame
  // by frame for it (never longer than the request's time-out and a second). `done` gets the
  // decision. The filter and the client must outlive the routine.
  engine::Routine Decide(engine::HttpClient& http, engine::LocaleParts locale, bool noticeAccepted,
                         bool networkReachable, std::function<void(StartDecision)> done) const;
};

}  // namespace framework
