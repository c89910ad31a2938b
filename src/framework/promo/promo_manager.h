#pragma once
// Cross promotion: one record at a time, its video and picture downloaded into a folder of
// their own inside the save folder (only there is anything ever cleaned up), and the video
// played in a view or full screen. Idle until a caller hands it a record.
//
// Downloads go one at a time through the engine's HTTP client (http and https only, a size
// cap, a time-out) into a temporary file that is renamed to the hashed name only when it is
// complete, so a broken transfer never leaves a file under the final name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/http_client.h"
#include "engine/notification.h"
#include "framework/promo/promo_data.h"
#include "framework/promo/promo_video_surface.h"
#include "framework/promo/video_handler.h"

namespace framework {

class PromoManager : public engine::Behaviour {
 public:
  static constexpr const char* PromoTempFile = "promodownload.temp";
  static constexpr const char* VideoFileExtension = "mp4";
  static constexpr const char* ImageFileExtension = "api";
  static constexpr const char* kFolderName = "promo";  // inside the save folder
  static constexpr int kDownloadTimeoutMs = 120000;
  static constexpr int64_t kMaxDownloadBytes = 64ll * 1024 * 1024;
  static constexpr int kListTimeoutMs = 10000;
  static constexpr int64_t kMaxListBytes = 64 * 1024;

  PromoManager(engine::HttpClient& http, std::filesystem::path saveFolder);

  engine::Notification<> EventOnDataChanged;     // a new record was taken
  engine::Notification<> EventOnDataDownloaded;  // the download pass of the record is over

  std::optional<PromoData> Data;
  float ErrorWaitTime = 3;  // seconds after a failed download before the next file
  int64_t MaxDownloadBytes = kMaxDownloadBytes;  // a larger file is refused

  // Takes the record unless it equals the current one (then false); restarts the download.
  // Text that is not a JSON object is logged and refused.
  bool OnReceivePromoData(std::string_view json);
  // Fetches the promotion list at `url` (one record, or an array whose first record is taken)
  // and hands it to OnReceivePromoData. An empty list, a failed request or garbage changes
  // nothing (the last two are logged).
  void FetchPromoData(std::string url);
  bool IsDataReady() const;
  bool IsDownloading() const { return isRoutineRunning(download_); }

  // Hooks for a subclass: downloads and the full-screen video wait while these are false.
  virtual bool IsSafeToDownload() const { return true; }
  virtual bool IsSafeToShow() const { return true; }

  // The current record's video in `videoHolder`, or nullptr without a record or a surface.
  std::unique_ptr<VideoHandler> PlayVideo(engine::Image* videoHolder,
                                          std::function<void()> endCallback);
  // Waits up to safeStateWaitTime seconds for IsSafeToShow, then plays the downloaded video
  // full screen and calls `callback` the frame after it ends.
  void PlayVideoFullscreen(std::function<void()> callback, float safeStateWaitTime);

  // What the engine provides. A desktop has no mobile data: a reachable network counts as a
  // local one unless the caller says otherwise.
  std::function<bool()> isOnLocalNetwork;
  std::function<std::unique_ptr<PromoVideoSurface>()> makeVideoSurface;
  FullscreenMoviePlayer playFullscreenMovie;
  std::function<void(bool shown)> showLoadingOverlay;

  const std::filesystem::path& promoFolder() const { return folder_; }
  // Where the file of an address goes; nullopt when the address names no file.
  std::optional<std::filesystem::path> cachedPathFor(std::string_view url,
                                                     std::string_view extension) const;

 private:
  struct Wanted {
    std::string url;
    std::string fileName;  // hashed
    bool isVideo;
  };
  struct Request {
    bool done = false;
    engine::HttpResponse response;
  };
  std::vector<Wanted> wantedFiles(const PromoData& data) const;
  void onPromoList(const engine::HttpResponse& response);
  engine::Routine CRDownload();
  engine::Routine CRPlayFullscreen(std::function<void()> callback, float safeStateWaitTime);

  engine::HttpClient& http_;
  std::filesystem::path folder_;
  std::shared_ptr<Request> request_;  // shared with the answer callback, which may come late
  engine::RoutineHandle download_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for late list answers
};

}  // namespace framework
