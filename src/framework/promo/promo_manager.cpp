/*
 * Keeps the current cross-promotion record, fetches its video and picture into a folder of their
 * own and starts their playback. A new record, handed in directly or taken from a fetched list,
 * replaces Data and restarts the download routine, which clears stale files, loads the missing
 * ones one at a time and then raises EventOnDataDownloaded. Full-screen playback reads the path
 * this routine fills in, so it is refused until the video is there.
 */
#include "framework/promo/promo_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/time.h"
#include "framework/promo/promo_files.h"

namespace framework {

PromoManager::PromoManager(engine::HttpClient& http, std::filesystem::path saveFolder)
    : http_(http), folder_(std::move(saveFolder) / kFolderName) {
  isOnLocalNetwork = [] { return engine::current().device.isNetworkReachable(); };
}

bool PromoManager::OnReceivePromoData(std::string_view json) {
  std::optional<PromoData> data = PromoData::FromJson(json);
  if (!data) {
    engine::log::warning("promo: the promotion record is not a JSON object; ignored");
    return false;
  }
  // Equality ignores size and local paths, so the same promotion arriving again keeps its
  // downloaded files and starts no second download, even if its width has changed.
  if (data == Data) return false;
  Data = std::move(data);
  // The old routine has to stop before a new one starts, since both would work on the same
  // temporary file. Data is replaced before that because the new routine builds its file list from
  // it.
  stopRoutine(download_);
  download_ = startRoutine(CRDownload());
  EventOnDataChanged.raise();
  return true;
}

void PromoManager::FetchPromoData(std::string url) {
  http_.get(std::move(url), kListTimeoutMs, kMaxListBytes,
            [this, alive = std::weak_ptr<bool>(alive_)](const engine::HttpResponse& response) {
              if (alive.lock()) onPromoList(response);
            });
}

void PromoManager::onPromoList(const engine::HttpResponse& response) {
  if (!response.ok()) {
    const std::string reason =
        response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
    engine::log::warning("promo: no promotion list (" + reason + ")");
    return;
  }
  const nlohmann::json doc = nlohmann::json::parse(response.body, nullptr, false);
  // Text that does not parse is no array either and goes to OnReceivePromoData, which logs and
  // ignores it. Only the first record of an array is used, and an empty array changes nothing.
  if (!doc.is_array()) {
    OnReceivePromoData(response.body);
  } else if (!doc.empty()) {
    OnReceivePromoData(doc.front().dump());
  }
}

bool PromoManager::IsDataReady() const {
  return Data && !Data->videoUrl.empty() && !Data->VideoFileDownloaded.empty() &&
         !Data->imageUrl.empty() && !Data->ImageFileDownloaded.empty();
}

std::optional<std::filesystem::path> PromoManager::cachedPathFor(std::string_view url,
                                                                 std::string_view extension) const {
  const std::optional<std::string> base = promoBaseName(url);
  if (!base) return std::nullopt;
  return folder_ / promoCachedName(*base, extension);
}

std::vector<PromoManager::Wanted> PromoManager::wantedFiles(const PromoData& data) const {
  std::vector<Wanted> wanted;
  // An address without a usable file name yields no path and is left out. The video comes first,
  // which is also the order of the downloads.
  if (auto path = cachedPathFor(data.videoUrl, VideoFileExtension))
    wanted.push_back({data.videoUrl, path->filename().string(), true});
  if (auto path = cachedPathFor(data.imageUrl, ImageFileExtension))
    wanted.push_back({data.imageUrl, path->filename().string(), false});
  return wanted;
}

engine::Routine PromoManager::CRDownload() {
  // One transfer at a time: the answer of a stopped download is waited for and dropped.
  // (The waits capture only `this`: g++ 12 destroys a co_await operand's temporaries twice,
  // which a captured shared_ptr does not survive.)
  co_await engine::until([this] { return !request_ || request_->done; });
  request_.reset();
  co_await engine::until([this] { return IsSafeToDownload(); });
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path temp = folder_ / PromoTempFile;
  std::filesystem::remove(temp, ec);

  // Built once for the whole run: a new record stops this routine and starts another with its own
  // list.
  const std::vector<Wanted> wanted = wantedFiles(*Data);
  // The folder is the promotion's alone: anything in it that is not wanted now goes, the
  // leftovers of a killed transfer included. One file per frame.
  std::vector<std::filesystem::path> stale;
  // Stale files are collected first and removed afterwards, because the removal spans frames and a
  // directory iterator need not reflect changes made while it runs.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    const bool keep = std::any_of(wanted.begin(), wanted.end(),
                                  [&](const Wanted& w) { return w.fileName == name; });
    if (!keep && !entry.is_directory(ec)) stale.push_back(entry.path());
  }
  for (const auto& file : stale) {
    std::filesystem::remove(file, ec);
    co_await engine::nextFrame();
  }

  for (const Wanted& file : wanted) {
    // Checked again before each file, as the state and the network may have changed during the
    // previous transfer.
    co_await engine::until(
        [this] { return IsSafeToDownload() && (!isOnLocalNetwork || isOnLocalNetwork()); });
    const std::filesystem::path target = folder_ / file.fileName;
    // A file under its final name is taken as complete, since transfers write to the temporary
    // name and are renamed only on success.
    if (std::filesystem::exists(target, ec)) continue;
    // The callback holds its own reference, so the request survives a stopped routine. request_
    // then stays set, which is what makes the next run wait before it touches the temporary file.
    request_ = std::make_shared<Request>();
    http_.download(file.url, temp, kDownloadTimeoutMs, MaxDownloadBytes,
                   [request = request_](const engine::HttpResponse& response) {
                     request->response = response;
                     request->done = true;
                   });
    co_await engine::until([this] { return request_->done; });
    const engine::HttpResponse response = std::move(request_->response);
    request_.reset();
    if (!response.ok()) {
      engine::log::warning("promo: cannot download " + file.fileName + ": " + response.error);
      // A failure costs only this file: after the pause the loop moves on, and the failed one is
      // not tried again in this run.
      co_await engine::wait(ErrorWaitTime);
      continue;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
      engine::log::warning("promo: cannot keep " + file.fileName + ": " + ec.message());
      std::filesystem::remove(temp, ec);
    }
  }

  // Only files that are really there count, each for its own kind.
  for (const Wanted& file : wanted) {
    const std::filesystem::path target = folder_ / file.fileName;
    if (!std::filesystem::is_regular_file(target, ec)) continue;
    (file.isVideo ? Data->VideoFileDownloaded : Data->ImageFileDownloaded) = target.string();
  }
  // Cleared before the listeners run: one that hands in a new record would otherwise stop this
  // routine from inside itself.
  download_ = {};
  // Raised after failed transfers too, so it does not mean that both files are there; IsDataReady
  // tells that.
  EventOnDataDownloaded.raise();
}

std::unique_ptr<VideoHandler> PromoManager::PlayVideo(engine::Image* videoHolder,
                                                      std::function<void()> endCallback) {
  // The caller owns the handler, and gets null when there is no record or no way to make a
  // surface.
  if (!Data || !makeVideoSurface) return nullptr;
  return std::make_unique<VideoHandler>(videoHolder, *Data, std::move(endCallback),
                                        makeVideoSurface());
}

void PromoManager::PlayVideoFullscreen(std::function<void()> callback, float safeStateWaitTime) {
  if (!Data) {
    engine::log::warning("No crosspromo data");
    return;
  }
  if (Data->VideoFileDownloaded.empty()) {
    engine::log::warning("CrossPromoVideo is not downloaded");
    return;
  }
  startRoutine(CRPlayFullscreen(std::move(callback), safeStateWaitTime));
}

engine::Routine PromoManager::CRPlayFullscreen(std::function<void()> callback,
                                               float safeStateWaitTime) {
  // The wait is counted in frame time: 1.0 with frames of 0.25 gives up after four frames. Zero or
  // less means a single check without waiting.
  float remaining = safeStateWaitTime;
  while (remaining > 0 && !IsSafeToShow()) {
    co_await engine::nextFrame();
    remaining -= engine::current().time.deltaTime();
  }
  if (!IsSafeToShow()) {
    engine::log::warning("Current state does not safe to show cross promo");
    co_return;
  }
  if (showLoadingOverlay) showLoadingOverlay(true);
  co_await engine::nextFrame();
  // The file downloaded under the size cap, never the outside address a second time.
  const std::filesystem::path file = Data ? Data->VideoFileDownloaded : std::string();
  // Shared with the player's callback, which may outlive this routine.
  auto finished = std::make_shared<bool>(false);
  if (playFullscreenMovie && !file.empty()) {
    playFullscreenMovie(file, [finished] { *finished = true; });
    co_await engine::until([flag = finished.get()] { return *flag; });
  } else {
    engine::log::warning("promo: no full-screen video player");
  }
  co_await engine::nextFrame();
  if (showLoadingOverlay) showLoadingOverlay(false);
  // Runs after the overlay is down, and also when no player was available.
  if (callback) callback();
}

}  // namespace framework
