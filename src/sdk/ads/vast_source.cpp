/*
 * Gets ads from a VAST server in steps joined by callbacks: the document, any wrappers in turn,
 * then the video or image. Parsing, probing and decoding are posted through toWorker, and a fetch
 * that runs to its end reports an ad or a reason through done. Tracking addresses travel along as
 * arguments, so fetches share only the settings, the client and the file counter. The posted
 * document task uses this, so the source must still exist when it runs.
 */
#include "sdk/ads/vast_source.h"

#include <memory>
#include <optional>
#include <system_error>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/platform.h"
#include "engine/video/video_probe.h"
#include "sdk/ads/vast_document.h"

namespace sdk::ads {

namespace {

// Names the downloads and also finds leftovers in the constructor, so files saved under an older
// prefix would no longer be cleared.
constexpr const char* kMediaPrefix = "ad_media_";

const char* unitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::Banner:
      return "banner";
    case AdUnit::Interstitial:
      return "interstitial";
    case AdUnit::RewardedVideo:
      return "rewarded";
    case AdUnit::OfferWall:
      return "offerwall";
  }
  return "interstitial";
}

// Decodes PNG or JPEG bytes into RGBA rows; false for anything else.
bool decodeImage(const std::string& bytes, AdCreative& ad) {
  std::optional<engine::RgbaPicture> picture = engine::decodePictureBytes(bytes);
  if (!picture) return false;
  ad.width = picture->width;
  ad.height = picture->height;
  ad.rgba = std::move(picture->pixels);
  return true;
}

}  // namespace

VastSource::VastSource(VastSettings settings, engine::HttpClient* http)
    : settings_(std::move(settings)), http_(http ? http : &engine::current().http) {
  // Media a previous run left behind (it ended while an ad was loaded); only our own names.
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends.
  // This has to run before the first download, because file numbers start at 0 again and new names
  // can equal old ones.
  for (auto it = std::filesystem::directory_iterator(settings_.cacheDir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(kMediaPrefix, 0) == 0 && it->path().extension() == ".mp4") {
      std::error_code removeError;
      std::filesystem::remove(it->path(), removeError);
    }
  }
}

// Keeps a query the address already has: "ads?x=1" becomes "ads?x=1&unit=banner", while plain
// "ads" becomes "ads?unit=banner".
std::string VastSource::unitAddress(AdUnit unit) const {
  const char joint = settings_.address.find('?') == std::string::npos ? '?' : '&';
  return settings_.address + joint + "unit=" + unitName(unit);
}

void VastSource::fetch(AdUnit unit, ToWorker toWorker, Done done) {
  // An ad server serves no offer wall: it stays unavailable.
  if (unit == AdUnit::OfferWall) return done(std::nullopt, "no offer wall");
  fetchDocument(unitAddress(unit), 0, {}, std::move(toWorker), std::move(done));
}

// Fetches one document and calls itself for each wrapper. `wrappers` counts those already
// followed, and `gathered` holds the tracking addresses they brought.
void VastSource::fetchDocument(std::string url, int wrappers, AdTracking gathered,
                               ToWorker toWorker, Done done) {
  http_->get(std::move(url), settings_.documentTimeoutMs,
             [this, wrappers, gathered, toWorker, done](const engine::HttpResponse& res) {
               if (!res.ok()) {
                 done(std::nullopt,
                      res.error.empty() ? "HTTP " + std::to_string(res.status) : res.error);
                 return;
               }
               // The body is copied into the task because res is only a reference, which need not
               // last until the task runs.
               toWorker([this, body = res.body, wrappers, gathered, toWorker, done] {
                 auto parsed = parseVast(body);
                 if (auto* why = std::get_if<std::string>(&parsed)) {
                   done(std::nullopt, *why);
                   return;
                 }
                 VastAd ad = std::get<VastAd>(std::move(parsed));
                 // Captured values are const in this lambda, so the addresses are added up in a
                 // copy. Tracking is all that passes on from a wrapper; its click page and
                 // creatives are left behind.
                 AdTracking all = gathered;
                 all.append(ad.tracking);
                 ad.tracking = all;
                 if (!ad.isWrapper()) {
                   fetchCreative(ad, toWorker, done);
                 } else if (wrappers >= kMaxWrappers) {
                   // With a limit of 3, the first document and three more may be fetched; if that
                   // fourth one is a wrapper too, the fetch ends.
                   done(std::nullopt, "wrapper chain too long");
                 } else {
                   fetchDocument(ad.wrapperUri, wrappers + 1, ad.tracking, toWorker, done);
                 }
               });
             });
}

// The creative is shared by pointer because the callbacks that fill it run after this method has
// returned. Each download takes a new number, so two fetches under way do not write to the same
// file.
void VastSource::fetchCreative(const VastAd& vast, ToWorker toWorker, Done done) {
  auto ad = std::make_shared<AdCreative>();
  ad->tracking = vast.tracking;
  ad->clickThrough = vast.clickThrough;
  if (!vast.mediaUrl.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(settings_.cacheDir, ec);
    // Our own file name: nothing of the address reaches the path.
    auto file = settings_.cacheDir / (kMediaPrefix + std::to_string(fileCounter_++) + ".mp4");
    http_->download(
        vast.mediaUrl, file, settings_.mediaTimeoutMs, settings_.maxMediaBytes,
        [ad, file, duration = vast.duration, toWorker, done](const engine::HttpResponse& res) {
          if (!res.ok()) {
            done(std::nullopt, "media: " + res.error);
            return;
          }
          toWorker([ad, file, duration, done] {
            std::string why;
            auto info = engine::video::probeVideo(file, &why);
            // A file that will not play is deleted here, because no creative will carry its path
            // to release.
            if (!info) {
              std::error_code removeError;
              std::filesystem::remove(file, removeError);
              done(std::nullopt, "media will not play: " + why);
              return;
            }
            ad->kind = AdCreative::Kind::Video;
            ad->mediaFile = file;
            ad->width = info->width;
            ad->height = info->height;
            // The length measured in the file wins over the one the document gives, which may be 0
            // when neither is known.
            ad->seconds = info->seconds > 0 ? static_cast<float>(info->seconds) : duration;
            done(std::move(*ad), {});
          });
        });
    return;
  }
  // Without a video there must be an image, as parseVast turns down an inline ad that has neither.
  http_->get(vast.imageUrl, settings_.mediaTimeoutMs,
             [ad, toWorker, done](const engine::HttpResponse& res) {
               if (!res.ok()) {
                 done(std::nullopt, "image: " + res.error);
                 return;
               }
               toWorker([ad, body = res.body, done] {
                 ad->kind = AdCreative::Kind::Image;
                 if (!decodeImage(body, *ad)) {
                   done(std::nullopt, "image will not decode");
                   return;
                 }
                 ad->seconds = 5.0f;
                 done(std::move(*ad), {});
               });
             });
}

// Only video creatives carry a file. A failed removal is ignored; the constructor tries such files
// again on the next run.
void VastSource::release(const AdCreative& ad) {
  if (ad.mediaFile.empty()) return;
  std::error_code ec;
  std::filesystem::remove(ad.mediaFile, ec);
}

}  // namespace sdk::ads
