#pragma once
// Reading one IAB VAST 4 document: the first ad, inline or a wrapper pointing further, with its
// impression, start, complete and click tracking addresses, a linear creative's MP4 file and a
// static creative's image.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "sdk/ads/ad_creative.h"

namespace sdk::ads {

struct VastAd {
  std::string wrapperUri;  // set for a wrapper: the next document to fetch
  AdTracking tracking;
  std::string mediaUrl;  // a linear creative's progressive MP4
  float duration = 0;    // its length in seconds (0: not given)
  std::string imageUrl;  // a static creative (companion or non-linear)
  std::string clickThrough;
  bool isWrapper() const { return !wrapperUri.empty(); }
};

// The ad, or why there is none ("garbage", "no ad", ...).
std::variant<VastAd, std::string> parseVast(std::string_view xml);

// "HH:MM:SS" or "HH:MM:SS.mmm"; nullopt for anything else.
std::optional<float> parseVastDuration(std::string_view text);

}  // namespace sdk::ads
