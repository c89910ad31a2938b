// The download scheduler: keeps every unit loaded, one at a time, never the same unit twice in
// a row while another one also needs loading, never while a full-screen ad is up, and retries
// failures after 3, 5, 7 and then 9 s (with the default retry interval).
#include <algorithm>
#include <cstdio>

#include "engine/engine_context.h"
#include "engine/time.h"
#include "framework/ads/base_ads_adapter.h"

namespace {
constexpr float kLoadedCheckSeconds = 2.0f;
}  // namespace

engine::Routine BaseAdsAdapter::CRAutoRequestThread() {
  const std::vector<AdStatusHandler*> high = mAdHighPriorityList;
  const std::vector<AdStatusHandler*> low = mAdLowPriorityList;
  if (high.empty()) {
    mAdsThreadHolder = {};
    co_return;
  }
  size_t offsetIndex = 0;
  int errorCount = 0;
  float downloadTime = 0;
  AdStatusHandler* lastChosen = nullptr;
  for (;;) {
    AdStatusHandler* selected = nullptr;
    while (!selected) {
      for (AdStatusHandler* h : high)
        if (!h->IsAvailable(0) && h != lastChosen) {
          selected = h;
          break;
        }
      if (selected) {
        lastChosen = selected;
      } else {
        for (size_t i = 0; i < low.size() && !selected; ++i) {
          AdStatusHandler* h = low[(offsetIndex + i) % low.size()];
          if (!h->IsAvailable(0) && h != lastChosen) selected = h;
        }
        lastChosen = selected;
        ++offsetIndex;
      }
      // Every unit is loaded: look again a little later rather than every frame, so a still
      // screen can sleep (a unit shown or expired is noticed within the interval).
      if (!selected) co_await engine::waitRealtime(kLoadedCheckSeconds);
    }

    co_await engine::waitWhile([this] { return IsFullScreenAdInProgress(); });
    DownloadAd(selected);
    // The download's result arrives in a posted call, which wakes a sleeping window: until
    // then only the time-out is due.
    const double downloadFrom = engine::current().time.timeAsDouble();
    co_await engine::untilOrTimeout([this] { return mAdLoadState != AdsLoadState::Downloading; },
                                    mConfig.AdsDownloadTimeout);
    downloadTime = static_cast<float>(engine::current().time.timeAsDouble() - downloadFrom);
    if (mAdLoadState == AdsLoadState::Downloading) {
      mAdLoadState = AdsLoadState::Error;
      AdDownloadCallback(selected->_Type, false, "timeout");
    }

    if (mAdLoadState == AdsLoadState::Error) {
      co_await engine::wait(mConfig.AdsErrorRetryInterval +
                            sAdsErrorDelayTime[std::min(errorCount, 3)]);
      ++errorCount;
    } else {
      errorCount = 0;
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", downloadTime);
      if (Tracker)
        Tracker->TrackEvent("ADS_" + AdsTypeUpperName(selected->_Type) + "_DOWNLOAD",
                            {{"value", seconds}});
    }
    co_await engine::nextFrame();
  }
}
