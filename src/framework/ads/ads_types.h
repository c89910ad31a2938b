#pragma once
// The ad kinds, banner positions, download states and the ads configuration shared by the
// manager and its adapter.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class AdsType {
  Banner = 0,
  Interstitial = 1,
  RewardedVideo = 2,
  InterstitialRewardedVideo = 3,
  OfferWall = 4,
  NUM = 5
};
enum class BannerPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};
enum class AdsLoadState { Idle = 0, Downloading = 1, Loaded = 2, Error = 3 };

// BANNER, INTERSTITIAL, REWARDEDVIDEO, INTERSTITIALREWARDEDVIDEO, OFFERWALL.
std::string AdsTypeUpperName(AdsType type);

struct PlatformConfig {
  std::string AppId;
  std::string BannerId;
  std::string InterstitialId;
  std::string RewardedVideoId;
  std::string OfferWallId;
  std::string NetworkAppKey;  // handed to the ad network when it starts
  std::string SecondKey;      // kept for the configuration's shape; nothing reads it
  // "name;unit;name;unit;..." from placement name to ad-unit key.
  std::string BannerAdPlacementConfig;
  std::string InterstitialAdPlacementConfig;
  std::string RewardAdPlacementConfig;
  std::string OfferWallPlacementConfig;
};

struct BaseAdapterConfig {
  float AdsErrorRetryInterval = 3.0f;  // base wait after a failed download, seconds
  float AdsDownloadTimeout = 30.0f;    // the longest one download may take, seconds
  PlatformConfig Android;
  PlatformConfig iOS;  // not read on this platform
};

// Pairs of fields taken in order; a trailing unpaired field is ignored and a later pair with
// the same name replaces the earlier one.
std::map<std::string, std::string> ParsePlacementMap(std::string_view text);

using AdsParams = std::vector<std::pair<std::string, std::string>>;

// Where ad analytics go (the game's analytics router implements it).
class AdsTracker {
 public:
  virtual ~AdsTracker() = default;
  virtual void TrackAdsReady(AdsType, const AdsParams&) {}
  virtual void TrackAdsView(AdsType, const AdsParams&) {}
  virtual void TrackAdsClick(AdsType) {}
  virtual void TrackEvent(const std::string&, const AdsParams&) {}
};
