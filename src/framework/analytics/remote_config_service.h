#pragma once
// The remote configuration: once the cloud services are up it registers the defaults and
// fetches, at most once every 12 hours (and again on resume when that much time has passed).
// A successful fetch is activated and applied on the main thread through UpdateGameParams; a
// failed one sends "REMOTE_CONFIG_FAIL" with the reason and keeps the previous values, and the
// next fetch waits 12 h 5 min (12 h after a throttle ends). Main thread only: the backend
// answers there and the game's changes are posted to the main-thread queue.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/remote_config_backend.h"

class CloudServices;
class TrackingManager;

// The current UTC time in seconds counted from 0001-01-01.
double GetCurrentTimeSecond();

class RemoteConfigService {
 public:
  static constexpr const char* ADS_INTERSTITIAL_FOR_REWARD = "ads_interstitial_for_reward";
  static constexpr const char* AF_CUSTOM_EVENT = "af_custom_event_v2";
  static constexpr double kFetchSpacing = 43200.0;  // 12 hours
  static constexpr double kRetryDelay = 300.0;      // added after a failed or pending fetch

  // `tracking` may be null (no events, no rules).
  RemoteConfigService(CloudServices& cloud, sdk::RemoteConfigBackend& backend,
                      TrackingManager* tracking);
  virtual ~RemoteConfigService();
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  // When the component starts: waits for the cloud services, then Init.
  void Start();
  void Init();
  void FetchDataAsync();
  // A resume fetches again (when the spacing allows).
  void OnApplicationPause(bool paused);
  // While held no fetch goes out (the privacy notice is not yet accepted); the defaults serve.
  // Releasing fetches at once when the service is up.
  void HoldFetch() { mFetchHeld = true; }
  void ReleaseFetch();

  virtual void SetupDefaultConfig();
  virtual void UpdateGameParams();

  sdk::ConfigValue GetValue(std::string_view key) const { return backend_.getValue(key); }
  const sdk::FetchInfo& LastFetch() const { return backend_.info(); }

  // The ad manager's interstitial-for-reward choice; it persists the value in its saved record.
  std::function<void(bool)> onInterstitialForReward;
  // The clock; tests move it.
  std::function<double()> clock = GetCurrentTimeSecond;

  bool mInited = false;
  bool mIsLoading = false;
  bool mFetchHeld = false;
  bool mLoadSuccess = false;
  double mLastLoadTime = -999999999.0;

 protected:
  void SetDefaults(std::map<std::string, std::string> defaults);
  TrackingManager* Tracking() const { return tracking_; }

 private:
  void FetchComplete(const sdk::FetchInfo& info);

  CloudServices& cloud_;
  sdk::RemoteConfigBackend& backend_;
  TrackingManager* tracking_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
