/*
 * Picks the ad source from the form of the server address alone and wraps it in a network; nothing
 * is contacted to test the address.
 */
#include "sdk/ads/ad_network_factory.h"

#include "engine/log.h"
#include "sdk/ads/house_source.h"
#include "sdk/ads/vast_source.h"

namespace sdk::ads {

AdNetworkChoice makeAdNetwork(const std::string& serverAddress,
                              const std::filesystem::path& cacheDir) {
  const bool web =
      serverAddress.rfind("http://", 0) == 0 || serverAddress.rfind("https://", 0) == 0;
  if (!serverAddress.empty() && !web)
    engine::log::warning("ad network address is not an http or https address; house ads instead");
  if (!web) return {std::make_unique<AdNetwork>(std::make_unique<HouseSource>()), false};
  VastSettings settings;
  settings.address = serverAddress;
  settings.cacheDir = cacheDir;
  return {std::make_unique<AdNetwork>(std::make_unique<VastSource>(settings)), true};
}

}  // namespace sdk::ads
