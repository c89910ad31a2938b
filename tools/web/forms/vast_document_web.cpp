// The web build has no XML reader yet, so VAST documents are refused (the house network's
// cards still show).
#include "sdk/ads/vast_document.h"

namespace sdk::ads {

std::variant<VastAd, std::string> parseVast(std::string_view) {
  return std::string("VAST documents are not read in the web build");
}

}  // namespace sdk::ads
