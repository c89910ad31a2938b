#pragma once
// What the ads tests share: an app stepped at a fixed rate (the fake clock), adapters with
// scripted handlers, and a tracker that writes down what it was told.
#include <memory>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"
#include "engine/time.h"
#include "framework/ads/base_ads_adapter.h"

namespace adstest {

// The fake clock's step: one frame at 60 Hz.
inline constexpr double kFrame = 1.0 / 60;

// A handler whose network answer the test sets; it counts the questions.
class ScriptedHandler : public AdStatusHandler {
 public:
  using AdStatusHandler::AdStatusHandler;
  bool answer = false;
  int asked = 0;
  bool BannerAdAvailable() override { return ask(); }
  bool InterstitialAdAvailable() override { return ask(); }
  bool RewardAdAvailable() override { return ask(); }
  bool OfferWallAvailable() override { return ask(); }

 private:
  bool ask() {
    ++asked;
    return answer;
  }
};

// Two units (rewarded, interstitial); every download is written down with its time.
class ScriptedAdapter : public BaseAdsAdapter {
 public:
  struct Download {
    AdsType type;
    float at;
  };
  bool failAtOnce = false;  // each download fails in the call that starts it
  std::vector<Download> downloads;

  void UpdateDownloadList() override {
    AddHandler("rewardad", AdsType::RewardedVideo, "", mDefaultRewardAdList);
    AddHandler("interstitialad0", AdsType::Interstitial, "", mDefaultInterstitialAdList);
  }
  std::unique_ptr<AdStatusHandler> CreateAdHandler(AdsType type, const std::string& id) override {
    return std::make_unique<ScriptedHandler>(type, id);
  }
  void DownloadAd(AdStatusHandler* handler) override {
    BaseAdsAdapter::DownloadAd(handler);
    downloads.push_back({handler->_Type, engine::current().time.time()});
    if (failAtOnce) AdDownloadCallback(handler->_Type, false, "no fill");
  }
  ScriptedHandler* scripted(const std::string& key) {
    return static_cast<ScriptedHandler*>(Handler(key));
  }
  void setShowing(bool showing) { mFullScreenAdShowing = showing; }
};

struct RecordingTracker : AdsTracker {
  std::vector<std::string> lines;
  static std::string join(const AdsParams& params) {
    std::string out;
    for (const auto& [k, v] : params) out += " " + k + "=" + v;
    return out;
  }
  void TrackAdsReady(AdsType t, const AdsParams& p) override {
    lines.push_back("ready " + AdsTypeUpperName(t) + join(p));
  }
  void TrackAdsView(AdsType t, const AdsParams& p) override {
    lines.push_back("view " + AdsTypeUpperName(t) + join(p));
  }
  void TrackAdsClick(AdsType t) override { lines.push_back("click " + AdsTypeUpperName(t)); }
  void TrackEvent(const std::string& name, const AdsParams& p) override {
    lines.push_back("event " + name + join(p));
  }
  size_t count(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

inline BaseAdapterConfig defaultConfig() { return BaseAdapterConfig{}; }

// The adapter's units without an offer wall (our network has none).
inline bool withoutOfferWall(AdsType t) {
  return t != AdsType::OfferWall && t != AdsType::InterstitialRewardedVideo;
}

}  // namespace adstest
