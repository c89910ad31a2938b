#pragma once
// Ads from a VAST 4 ad server: GET <address>?unit=<interstitial|rewarded|banner>, follow
// wrappers (at most kMaxWrappers), then fetch the creative: an MP4 downloaded into the cache
// folder and decoded once to prove it plays, or an image decoded into pixels. Any fault — no
// answer, a slow one (every request has a total time-out), garbage, an empty ad, media that
// will not decode — ends the fetch as no fill.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "sdk/ads/ad_source.h"

namespace engine {
class HttpClient;
}

namespace sdk::ads {

struct VastSettings {
  std::string address;                         // the ad server
  std::filesystem::path cacheDir;              // downloaded media live here while they are needed
  int documentTimeoutMs = 5000;                // one VAST document
  int mediaTimeoutMs = 20000;                  // one media file
  int64_t maxMediaBytes = 64ll * 1024 * 1024;  // a larger media file is no fill
};

struct VastAd;

class VastSource : public AdSource {
 public:
  static constexpr int kMaxWrappers = 3;

  // `http` null: the process-wide client.
  explicit VastSource(VastSettings settings, engine::HttpClient* http = nullptr);

  void fetch(AdUnit unit, ToWorker toWorker, Done done) override;
  void release(const AdCreative& ad) override;

  // The document address for a unit.
  std::string unitAddress(AdUnit unit) const;

 private:
  void fetchDocument(std::string url, int wrappers, AdTracking gathered, ToWorker toWorker,
                     Done done);
  void fetchCreative(const VastAd& ad, ToWorker toWorker, Done done);

  VastSettings settings_;
  engine::HttpClient* http_;
  std::atomic<unsigned> fileCounter_{0};
};

}  // namespace sdk::ads
