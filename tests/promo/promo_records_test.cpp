// Promotion records: reading, the equality that decides a new download, and the hashed file
// names that are the only paths made from an outside address.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/promo/promo_data.h"
#include "framework/promo/promo_files.h"

namespace {

using framework::PromoData;

TEST(PromoRecord, ReadsTextFieldsAndNothingElse) {
  // Mixes a number and a text for the sizes, a local path sent from outside, and unknown keys, one
  // of them an array. None of these may make the whole record fail.
  const auto data = PromoData::FromJson(R"({"actionType":"store","actionValue":"app.other",
      "width":720,"height":"1280","videoUrl":"http://h/v/clip.mp4","imageUrl":"http://h/logo.png",
      "promoUrl":"https://h/p","VideoFileDownloaded":"/etc/passwd","extra":[1],"actionType2":1})");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->actionType, "store");
  EXPECT_EQ(data->width, "720");  // a number is taken as its text
  EXPECT_EQ(data->heightPixels(), 1280);
  EXPECT_EQ(data->promoUrl, "https://h/p");
  EXPECT_TRUE(data->IsValid());
  // Local paths are the manager's own, never taken from outside.
  EXPECT_EQ(data->VideoFileDownloaded, "");

  // Odd values do not stop the parse. The 7.5 is dropped, where the whole number 720 above was
  // kept as text, and a width of -3 gives 0 pixels. The result is a record that exists but is not
  // valid.
  const auto odd = PromoData::FromJson(R"({"promoUrl":7.5,"videoUrl":null,"width":"-3"})");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->promoUrl, "");
  EXPECT_FALSE(odd->IsValid());
  EXPECT_EQ(odd->widthPixels(), 0);
  // Nothing but a complete JSON object yields a record: not an array, a bare string, a cut-off
  // object or a broken word.
  for (const char* garbage : {"", "[]", "\"text\"", "{\"promoUrl\":", "nul"})
    EXPECT_FALSE(PromoData::FromJson(garbage)) << garbage;
}

TEST(PromoRecord, EqualityIgnoresSizeAndLocalPaths) {
  PromoData a;
  a.actionType = "store";
  a.actionValue = "app.other";
  a.videoUrl = "http://h/v.mp4";
  a.imageUrl = "http://h/i.png";
  a.promoUrl = "http://h/p";
  PromoData same = a;
  // If local paths counted, a record whose files are already downloaded would differ from the same
  // record arriving again, and each arrival would start a new download.
  same.width = "10";
  same.height = "20";
  same.VideoFileDownloaded = "/some/where.mp4";
  same.ImageFileDownloaded = "/some/where.api";
  EXPECT_EQ(a, same);
  // The pointers to members let one loop change a single field on a fresh copy, so each of them
  // proves by itself that it counts. A new field that takes part in equality belongs in this list.
  for (std::string PromoData::*field :
       {&PromoData::actionType, &PromoData::actionValue, &PromoData::videoUrl, &PromoData::imageUrl,
        &PromoData::promoUrl}) {
    PromoData other = a;
    other.*field = "something else";
    EXPECT_NE(a, other);
  }
  EXPECT_EQ(std::optional<PromoData>(), std::optional<PromoData>());
  EXPECT_NE(std::optional<PromoData>(a), std::optional<PromoData>());
}

TEST(PromoFiles, BaseNamesComeFromTheLastSegmentOfAnHttpAddress) {
  // In the second case the query is dropped first, so its slash and dots do not matter; the last
  // segment, clip.v2.mp4, is then cut at its first dot, which leaves clip. Cutting .hidden the
  // same way leaves nothing, hence no name. The ".." parts disappear with the rest of the path.
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
      {"http://cdn.example/videos/clip.mp4", "clip"},
      {"https://cdn.example/a/b/clip.v2.mp4?sig=abc/def.x", "clip"},
      {"HTTPS://cdn.example/clip#part.mp4", "clip"},
      {"http://cdn.example/../../etc/passwd", "passwd"},
      {"http://cdn.example/dir/", std::nullopt},
      {"http://cdn.example", std::nullopt},
      {"http://cdn.example/.hidden", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"ftp://cdn.example/clip.mp4", std::nullopt},
      {"clip.mp4", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [url, expected] : cases)
    EXPECT_EQ(framework::promoBaseName(url), expected) << url;
}

TEST(PromoFiles, CachedNamesAreAStableHashAndTheExtension) {
  // FNV-1a 32: these values must never change, or every player downloads again.
  EXPECT_EQ(framework::promoNameHash(""), 2166136261u);
  EXPECT_EQ(framework::promoNameHash("clip"), 1393659643u);
  // The decimal hash, a dot and the extension make up the name, so no text from the address
  // reaches the file system.
  EXPECT_EQ(framework::promoCachedName("clip", "mp4"), "1393659643.mp4");
  EXPECT_EQ(framework::promoCachedName("logo", "api"), "3942835354.api");
}

}  // namespace
