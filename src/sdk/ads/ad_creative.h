#pragma once
// One ad as the network hands it to the ad view: a house card made of the game's own pictures,
// a still image, a video file that was checked to decode, or an offer wall (a list of offers,
// each paying credits once it is completed).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdk::ads {

enum class AdUnit { Banner, Interstitial, RewardedVideo, OfferWall };
enum class BannerSlot { Top, Bottom };

// Addresses the network requests as the ad runs, each at most once per showing.
struct AdTracking {
  std::vector<std::string> impression, start, complete, click;
  void append(const AdTracking& other);
  bool empty() const;
};

// One offer of an offer wall: what it asks, and the credits it pays when completed.
struct Offer {
  std::string icon, title, text;
  int credits = 0;
};

struct AdCreative {
  enum class Kind { Card, Image, Video, Offers };
  Kind kind = Kind::Card;
  // Card: picture resource names and two lines of text.
  std::string background, icon, title, text;
  // Image: decoded RGBA pixels, row after row.
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Video: a local MP4 that the network owns until the showing ends.
  std::filesystem::path mediaFile;
  // How long it runs: a card's countdown, a video's length (0: unknown).
  float seconds = 0;
  std::string clickThrough;  // the advertiser's page (or a house action); empty when none
  // Offers: the wall's list.
  std::vector<Offer> offers;
  AdTracking tracking;
};

}  // namespace sdk::ads
