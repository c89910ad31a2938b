/*
 * Feeds literal documents to parseVast and literal times to parseVastDuration, then checks which
 * kind of network makeAdNetwork picks for an address. parseVast returns a variant: a VastAd when
 * the document can be used, a string when it is refused, so each test checks the alternative it
 * holds before reading fields. The tests share no state and need no server, and they can run in
 * any order.
 */
#include "sdk/ads/vast_document.h"

#include <gtest/gtest.h>

namespace {

using sdk::ads::parseVast;
using sdk::ads::parseVastDuration;
using sdk::ads::VastAd;

// Covers a full video ad in one document, with the address lists and the time read into fields of
// one VastAd.
TEST(VastDocumentTest, AnInlineLinearAdGivesItsMediaTrackingAndClicks) {
  const auto parsed = parseVast(R"(<?xml version="1.0"?>
<VAST version="4.1"><Ad id="7"><InLine><AdSystem>s</AdSystem><AdTitle>t</AdTitle>
  <Impression id="a"><![CDATA[ http://ads.test/imp1 ]]></Impression>
  <Impression>http://ads.test/imp2</Impression>
  <Creatives><Creative><Linear><Duration>00:00:15.500</Duration>
    <TrackingEvents>
      <Tracking event="start">http://ads.test/start</Tracking>
      <Tracking event="firstQuartile">http://ads.test/q1</Tracking>
      <Tracking event="complete">http://ads.test/done</Tracking>
    </TrackingEvents>
    <VideoClicks><ClickThrough>https://shop.test/</ClickThrough>
      <ClickTracking>http://ads.test/click</ClickTracking></VideoClicks>
    <MediaFiles>
      <MediaFile delivery="progressive" type="video/webm">http://ads.test/a.webm</MediaFile>
      <MediaFile delivery="progressive" type="video/mp4">http://ads.test/a.mp4</MediaFile>
    </MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>)");
  // The message is evaluated only when the check fails, and then the variant holds the string, so
  // this std::get cannot throw on the good path.
  ASSERT_TRUE(std::holds_alternative<VastAd>(parsed)) << std::get<std::string>(parsed);
  const VastAd& ad = std::get<VastAd>(parsed);
  EXPECT_FALSE(ad.isWrapper());
  // The webm file comes first in the document, yet the mp4 is expected: the choice goes by type
  // and not by position.
  EXPECT_EQ(ad.mediaUrl, "http://ads.test/a.mp4");
  EXPECT_FLOAT_EQ(ad.duration, 15.5f);
  EXPECT_EQ(ad.clickThrough, "https://shop.test/");
  // Both impressions are kept in document order, and the spaces inside the CDATA section are
  // trimmed from the first.
  EXPECT_EQ(ad.tracking.impression,
            (std::vector<std::string>{"http://ads.test/imp1", "http://ads.test/imp2"}));
  EXPECT_EQ(ad.tracking.start, std::vector<std::string>{"http://ads.test/start"});
  EXPECT_EQ(ad.tracking.complete, std::vector<std::string>{"http://ads.test/done"});
  EXPECT_EQ(ad.tracking.click, std::vector<std::string>{"http://ads.test/click"});
}

TEST(VastDocumentTest, StaticCreativesAndWrappersAreRead) {
  // A still ad carries its click address and click tracking in companion elements, but they must
  // land in the same fields that a video ad fills.
  const auto still = parseVast(R"(<VAST version="4.0"><Ad><InLine>
    <Impression>http://ads.test/i</Impression>
    <Creatives><Creative><CompanionAds><Companion width="300" height="250">
      <StaticResource creativeType="image/png">http://ads.test/card.png</StaticResource>
      <CompanionClickThrough>https://shop.test/c</CompanionClickThrough>
      <CompanionClickTracking>http://ads.test/cc</CompanionClickTracking>
    </Companion></CompanionAds></Creative></Creatives></InLine></Ad></VAST>)");
  ASSERT_TRUE(std::holds_alternative<VastAd>(still));
  EXPECT_EQ(std::get<VastAd>(still).imageUrl, "http://ads.test/card.png");
  EXPECT_EQ(std::get<VastAd>(still).clickThrough, "https://shop.test/c");
  EXPECT_EQ(std::get<VastAd>(still).tracking.click, std::vector<std::string>{"http://ads.test/cc"});

  // A wrapper has no media of its own. It gives the address of the next document and its own
  // impression, which must be kept for the ad found further on.
  const auto wrapper = parseVast(R"(<VAST version="4.2"><Ad><Wrapper>
    <Impression>http://ads.test/wi</Impression>
    <VASTAdTagURI><![CDATA[http://ads.test/next]]></VASTAdTagURI></Wrapper></Ad></VAST>)");
  ASSERT_TRUE(std::holds_alternative<VastAd>(wrapper));
  EXPECT_EQ(std::get<VastAd>(wrapper).wrapperUri, "http://ads.test/next");
  EXPECT_EQ(std::get<VastAd>(wrapper).tracking.impression,
            std::vector<std::string>{"http://ads.test/wi"});
}

TEST(VastDocumentTest, DocumentsWithoutAPlayableAdAreRefused) {
  // The list goes from text that is not XML, through a wrong root element, to well-formed VAST
  // lacking something essential: no ad, an inline ad without creatives, a wrapper without a next
  // address, a media address of blanks only, and an ad that is neither inline nor wrapper.
  const char* refused[] = {
      "",
      "<VAST",
      "not xml at all \x01\x02",
      "<html><body>hello</body></html>",
      R"(<VAST version="4.1"/>)",
      R"(<VAST version="4.1"><Ad><InLine><Impression>http://x/i</Impression></InLine></Ad></VAST>)",
      R"(<VAST version="4.1"><Ad><Wrapper><Impression>http://x/i</Impression></Wrapper></Ad></VAST>)",
      R"(<VAST version="4.1"><Ad><InLine><Creatives><Creative><Linear><MediaFiles>
         <MediaFile type="video/mp4">  </MediaFile></MediaFiles></Linear></Creative></Creatives>
         </InLine></Ad></VAST>)",
      R"(<VAST><Ad><Something/></Ad></VAST>)",
  };
  for (const char* doc : refused) {
    const auto parsed = parseVast(doc);
    EXPECT_TRUE(std::holds_alternative<std::string>(parsed)) << doc;
  }
}

TEST(VastDocumentTest, Durations) {
  struct Case {
    const char* text;
    // Empty means the text must be refused, which differs from a duration of zero.
    std::optional<float> want;
  };
  // 01:02:03 is 3600 + 120 + 3 = 3723 seconds. Refused are a one-digit hour, a minute of 61, a
  // fraction that has not exactly three digits, and anything trailing.
  const Case cases[] = {
      {"00:00:30", 30.0f}, {"01:02:03", 3723.0f}, {"00:00:05.250", 5.25f}, {"0:00:30", {}},
      {"00:61:00", {}},    {"00:00:30.5", {}},    {"00:00:30.500x", {}},   {"", {}},
      {"aa:bb:cc", {}}};
  // Exact comparison works here because 30, 3723 and 5.25 have exact float values.
  for (const Case& c : cases) EXPECT_EQ(parseVastDuration(c.text), c.want) << c.text;
}

}  // namespace

#include "sdk/ads/ad_network_factory.h"

namespace {

// The scheme decides: http and https need a connection, while an empty address, another scheme or
// a bare host does not.
TEST(AdNetworkFactoryTest, OnlyWebAddressesGetTheAdServerClient) {
  struct Case {
    const char* address;
    bool server;
  };
  const Case cases[] = {{"", false},
                        {"http://127.0.0.1:9/vast", true},
                        {"https://ads.test/vast", true},
                        {"file:///etc/passwd", false},
                        {"ftp://ads.test/", false},
                        {"ads.test/vast", false}};
  for (const Case& c : cases) {
    auto choice = sdk::ads::makeAdNetwork(c.address, "/nonexistent");
    // Even an address that is turned down yields a network object, so a caller has one to use in
    // each of these cases.
    EXPECT_TRUE(choice.network) << c.address;
    EXPECT_EQ(choice.needsConnection, c.server) << c.address;
  }
}

}  // namespace
