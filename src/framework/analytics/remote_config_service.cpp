/*
 * Fetches the remote configuration and applies it to the game. Start leads to Init once the cloud
 * services are up; Init registers the defaults and asks for the first fetch. Init, resume and
 * release all go through FetchDataAsync, where the flags and mLastLoadTime decide whether a
 * request goes out. FetchComplete then either activates the values and posts UpdateGameParams, or
 * moves mLastLoadTime ahead to delay the next try.
 */
#include "framework/analytics/remote_config_service.h"

#include <chrono>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"
#include "framework/analytics/cloud_services.h"
#include "framework/analytics/tracking_manager.h"

double GetCurrentTimeSecond() {
  // Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
  constexpr double kEpochOffset = 62135596800.0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // The offset is 719162 days of 86400 seconds, so the Unix epoch itself gives 62135596800.
  return kEpochOffset + std::chrono::duration<double>(now).count();
}

RemoteConfigService::RemoteConfigService(CloudServices& cloud, sdk::RemoteConfigBackend& backend,
                                         TrackingManager* tracking)
    : cloud_(cloud), backend_(backend), tracking_(tracking) {}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::Start() {
  cloud_.CheckAndTryInit([this, alive = std::weak_ptr<int>(alive_)] {
    if (!alive.expired()) Init();
  });
}

void RemoteConfigService::Init() {
  SetupDefaultConfig();
  mInited = true;
  FetchDataAsync();
}

void RemoteConfigService::OnApplicationPause(bool paused) {
  if (!paused) FetchDataAsync();
}

void RemoteConfigService::SetupDefaultConfig() { SetDefaults({}); }

void RemoteConfigService::SetDefaults(std::map<std::string, std::string> defaults) {
  backend_.setDefaults(std::move(defaults));
}

void RemoteConfigService::ReleaseFetch() {
  if (!mFetchHeld) return;
  // Before Init has run this only lifts the hold, and Init makes the first fetch later.
  mFetchHeld = false;
  FetchDataAsync();
}

void RemoteConfigService::FetchDataAsync() {
  if (!mInited || mIsLoading || mFetchHeld) return;
  // mLastLoadTime can lie in the future: a failure at t stores t + 300, so the next fetch may go
  // out from t + 43500. The large negative starting value lets the first fetch through.
  if (mLastLoadTime + kFetchSpacing > clock()) return;
  // Set before the call, so that an answer arriving inside fetch() still leaves the flag cleared.
  mIsLoading = true;
  backend_.fetch([this, alive = std::weak_ptr<int>(alive_)](const sdk::FetchInfo& info) {
    if (!alive.expired()) FetchComplete(info);
  });
}

void RemoteConfigService::FetchComplete(const sdk::FetchInfo& info) {
  switch (info.status) {
    case sdk::FetchStatus::Success:
      backend_.activate();
      mLoadSuccess = true;
      engine::current().dispatcher.enqueue([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) UpdateGameParams();
      });
      mLastLoadTime = clock();
      break;
    case sdk::FetchStatus::Failure: {
      const char* reason = sdk::failureReasonName(info.reason);
      engine::log::plain(std::string("remote config: fetch failed: ") + reason + " (" +
                         info.detail + ")");
      if (tracking_) tracking_->TrackEvent("REMOTE_CONFIG_FAIL", "reason", std::string(reason));
      // Every failure waits out the spacing; a throttle counts from its end.
      if (info.reason == sdk::FailureReason::Throttled)
        mLastLoadTime = clock() + static_cast<double>(info.throttledFor.count());
      else
        mLastLoadTime = clock() + kRetryDelay;
      break;
    }
    case sdk::FetchStatus::Pending:
    case sdk::FetchStatus::NoFetchYet:
      mLastLoadTime = clock() + kRetryDelay;
      break;
  }
  mIsLoading = false;
}

void RemoteConfigService::UpdateGameParams() {
  const sdk::ConfigValue forReward = GetValue(ADS_INTERSTITIAL_FOR_REWARD);
  // A default is not applied, so the saved choice changes only when a remote value reads as a
  // boolean.
  if (forReward.source == sdk::ValueSource::Remote && onInterstitialForReward) {
    if (auto value = forReward.asBool()) onInterstitialForReward(*value);
  }
  // An empty remote text is passed on too, and it clears the rules in force.
  const sdk::ConfigValue rules = GetValue(AF_CUSTOM_EVENT);
  if (rules.source == sdk::ValueSource::Remote && tracking_)
    tracking_->UpdateCustomRuleData(rules.text);
}
