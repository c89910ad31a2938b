#pragma once
// One cross-promotion record: a video and a picture advertising another app, with the address
// the promotion leads to. Read from a JSON object of text fields; fields it lacks stay empty.
#include <optional>
#include <string>
#include <string_view>

namespace framework {

struct PromoData {
  std::string actionType;
  std::string actionValue;
  std::string width;  // video size in pixels, as decimal text
  std::string height;
  std::string videoUrl;
  std::string imageUrl;
  std::string promoUrl;
  std::string VideoFileDownloaded;  // local paths, filled in after download
  std::string ImageFileDownloaded;

  bool IsValid() const { return !promoUrl.empty(); }

  // nullopt when the text is not a JSON object. A field of the wrong kind stays empty; numbers
  // are taken as their decimal text (a size written as 720 instead of "720").
  static std::optional<PromoData> FromJson(std::string_view json);

  // The same promotion: size and local paths do not count.
  friend bool operator==(const PromoData& a, const PromoData& b) {
    return a.actionType == b.actionType && a.actionValue == b.actionValue &&
           a.videoUrl == b.videoUrl && a.imageUrl == b.imageUrl && a.promoUrl == b.promoUrl;
  }

  // The size as numbers; 0 when the text is not a whole number in 1..8192.
  int widthPixels() const;
  int heightPixels() const;
};

}  // namespace framework
