/*
 * Turns one VAST text into a flat VastAd, or into a short reason why there is none. parseVast
 * takes the first Ad, chooses its InLine or Wrapper body and walks the creatives, while the read
 * helpers all fill the same VastAd. Tracking addresses add up over the creatives, but the media
 * file, the image and the click page each keep the first non-empty value found. Nothing is kept
 * between calls.
 */
#include "sdk/ads/vast_document.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>

namespace sdk::ads {

namespace {

// The cast to unsigned char matters: isspace is undefined for the negative values that bytes of
// UTF-8 text can have as plain char. Text of blanks alone comes back empty.
std::string trimmed(const char* text) {
  std::string_view v(text);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.front()))) v.remove_prefix(1);
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.remove_suffix(1);
  return std::string(v);
}

// An element's text, CDATA or plain, without surrounding blanks.
std::string textOf(const pugi::xml_node& node) {
  // Pieces are not joined: the first one that is not blank wins, so an empty CDATA section ahead
  // of the real text does not end the search. A missing element has no children and gives an empty
  // string.
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_cdata || child.type() == pugi::node_pcdata) {
      std::string t = trimmed(child.value());
      if (!t.empty()) return t;
    }
  return {};
}

// An empty element adds nothing, so no blank address gets into the tracking lists.
void addUrl(std::vector<std::string>& to, const pugi::xml_node& node) {
  if (std::string url = textOf(node); !url.empty()) to.push_back(std::move(url));
}

// Missing elements need no checks here: pugixml answers with a null node, whose children and
// attributes are empty.
void readLinear(const pugi::xml_node& linear, VastAd& ad) {
  // A duration that is missing or malformed leaves the earlier value, which starts at 0.
  if (auto d = parseVastDuration(textOf(linear.child("Duration")))) ad.duration = *d;
  for (auto t : linear.child("TrackingEvents").children("Tracking")) {
    const char* event = t.attribute("event").value();
    if (std::strcmp(event, "start") == 0) addUrl(ad.tracking.start, t);
    if (std::strcmp(event, "complete") == 0) addUrl(ad.tracking.complete, t);
  }
  auto clicks = linear.child("VideoClicks");
  if (ad.clickThrough.empty()) ad.clickThrough = textOf(clicks.child("ClickThrough"));
  for (auto c : clicks.children("ClickTracking")) addUrl(ad.tracking.click, c);
  // This return stands after the tracking and clicks, so a second linear creative still adds its
  // addresses though the first one's media file is kept.
  if (!ad.mediaUrl.empty()) return;
  for (auto m : linear.child("MediaFiles").children("MediaFile"))
    if (std::strcmp(m.attribute("type").value(), "video/mp4") == 0) {
      ad.mediaUrl = textOf(m);
      if (!ad.mediaUrl.empty()) return;
    }
}

// Companion and non-linear creatives name their click elements after themselves.
void readStatic(const pugi::xml_node& item, const char* clickThrough, const char* clickTracking,
                VastAd& ad) {
  for (auto r : item.children("StaticResource")) {
    std::string type = r.attribute("creativeType").value();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "image/png" passes, "text/image/png" does not.
    if (ad.imageUrl.empty() && type.rfind("image/", 0) == 0) ad.imageUrl = textOf(r);
  }
  if (ad.clickThrough.empty()) ad.clickThrough = textOf(item.child(clickThrough));
  for (auto c : item.children(clickTracking)) addUrl(ad.tracking.click, c);
}

}  // namespace

std::variant<VastAd, std::string> parseVast(std::string_view xml) {
  pugi::xml_document doc;
  // No entity expansion beyond the XML basics and no external documents: pugixml never loads any.
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default)) return std::string("garbage");
  pugi::xml_node vast = doc.child("VAST");
  if (!vast) return std::string("not a VAST document");
  pugi::xml_node adNode = vast.child("Ad");
  if (!adNode) return std::string("no ad");

  VastAd ad;
  pugi::xml_node body = adNode.child("InLine");
  // An inline ad is preferred; a wrapper is read only when there is none, and wrapperUri then
  // marks the result as a wrapper.
  if (!body) {
    body = adNode.child("Wrapper");
    if (!body) return std::string("ad without content");
    ad.wrapperUri = textOf(body.child("VASTAdTagURI"));
    if (ad.wrapperUri.empty()) return std::string("wrapper without an address");
  }
  for (auto i : body.children("Impression")) addUrl(ad.tracking.impression, i);
  for (auto creative : body.child("Creatives").children("Creative")) {
    if (auto linear = creative.child("Linear")) readLinear(linear, ad);
    for (auto c : creative.child("CompanionAds").children("Companion"))
      readStatic(c, "CompanionClickThrough", "CompanionClickTracking", ad);
    for (auto n : creative.child("NonLinearAds").children("NonLinear"))
      readStatic(n, "NonLinearClickThrough", "NonLinearClickTracking", ad);
  }
  // A wrapper may come without a creative, since its address leads on to one. An inline ad must
  // have a video or an image, and VastSource::fetchCreative relies on that.
  if (!ad.isWrapper() && ad.mediaUrl.empty() && ad.imageUrl.empty())
    return std::string("no playable creative");
  return ad;
}

}  // namespace sdk::ads
