#pragma once
// The network the settings ask for: the house cards when no ad server is named, a VAST client
// for an http or https address. Any other address is logged and the house cards stand.
#include <filesystem>
#include <memory>
#include <string>

#include "sdk/ads/ad_network.h"

namespace sdk::ads {

struct AdNetworkChoice {
  std::unique_ptr<AdNetwork> network;
  bool needsConnection = false;  // an ad server needs the device online; house cards do not
};

AdNetworkChoice makeAdNetwork(const std::string& serverAddress,
                              const std::filesystem::path& cacheDir);

}  // namespace sdk::ads
