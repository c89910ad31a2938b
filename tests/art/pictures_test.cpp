// The pictures the art tool draws at build time: every member picture key of the shipped
// catalogue has a background and a thumbnail, the month, daily reward and icon pictures the
// screens load exist, and what is written decodes as a PNG of the expected size.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/game_dictionary.h"
#include "content/level_map_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

// Checks the pictures against several sources of names: the loaded catalogue, the quoted keys in
// "bg_thumbnail", a set of names built in code and the lines of "art_manifest". Some tests only
// ask whether a resource exists, while others decode it and check its size. A picture that is
// missing or does not decode comes back as 0 x 0, so it fails a size expectation under its own
// name and the loop goes on to the next.
struct Size {
  int w = 0, h = 0;
};

// Decodes with SDL_image, the reader the game itself uses.
Size decodedSize(const std::string& name) {
  auto path = engine::current().resources.path(name);
  if (!path) return {};
  SDL_Surface* s = IMG_Load(path->string().c_str());
  if (!s) return {};
  Size out{s->w, s->h};
  SDL_FreeSurface(s);
  return out;
}

// The log is silenced only while the content loads, and the sink is put back before the
// expectation. A load fault is recorded without stopping, so the caller has to check that the list
// is not empty. Members that share a picture give the same key more than once.
std::vector<std::string> memberKeys() {
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  LevelMapManager catalogue;
  GameDictionary words;
  auto fault = content::loadGameContent(catalogue, words);
  engine::log::setSink(nullptr);
  EXPECT_FALSE(fault) << *fault;
  std::vector<std::string> keys;
  for (const GroupLevel& g : catalogue.lstGroupLv)
    for (const LevelMember& m : g.lstMember) {
      std::string key = m.d;
      // Resource names carry no extension: "dawn.jpg" has 8 characters and is cut to the 4 of
      // "dawn".
      if (key.ends_with(".jpg")) key.resize(key.size() - 4);
      keys.push_back(key);
    }
  return keys;
}

TEST(Pictures, EveryMemberOfTheCatalogueHasABackgroundAndAThumbnail) {
  const std::vector<std::string> keys = memberKeys();
  ASSERT_GT(keys.size(), 300u);  // the shipped catalogue, not an empty one
  for (const std::string& key : keys) {
    EXPECT_TRUE(engine::current().resources.exists("bg/" + key)) << key;
    EXPECT_TRUE(engine::current().resources.exists("thumb/" + key)) << key;
  }
}

TEST(Pictures, EveryKeyOfThePictureSetIsDrawnAndDecodesAtItsSize) {
  auto text = engine::current().resources.readText("bg_thumbnail");
  ASSERT_TRUE(text);
  size_t count = 0;
  // Walks from opening quote to opening quote inside the brackets: the inner find reaches the
  // closing quote, the outer one the next key. In ["a","b"] it goes from 1, past the closing quote
  // at 3, to 5. Escaped quotes are not handled.
  for (size_t at = text->find("\"", text->find('['));
       at != std::string::npos && at < text->find(']');
       at = text->find('"', text->find('"', at + 1) + 1)) {
    const std::string key = text->substr(at + 1, text->find('"', at + 1) - at - 1);
    const Size bg = decodedSize("bg/" + key), thumb = decodedSize("thumb/" + key);
    EXPECT_EQ(bg.w, 540) << key;
    EXPECT_EQ(bg.h, 960) << key;
    EXPECT_EQ(thumb.w, thumb.h) << key;
    // Needed beside the square check, because a picture that failed to decode is 0 x 0 and so
    // counts as square.
    EXPECT_GT(thumb.w, 0) << key;
    ++count;
  }
  // An exact count, so adding or removing a key means changing this number; it also fails when the
  // scan finds nothing.
  EXPECT_EQ(count, 92u);
}

TEST(Pictures, MonthDailyAndIconPicturesExistAndDecode) {
  std::vector<std::string> names;
  // Nine names a month, one month picture and four items in two halves, such as
  // "DailyPuzzle/photo_daily_3_2b": 108 in all before the icons.
  for (int m = 1; m <= 12; ++m) {
    names.push_back("month/" + std::to_string(m));
    for (int item = 1; item <= 4; ++item)
      for (const char* half : {"a", "b"})
        names.push_back("DailyPuzzle/photo_daily_" + std::to_string(m) + "_" +
                        std::to_string(item) + half);
  }
  for (const char* icon :
       {"coin",    "hint",  "hint_coin", "bullseye", "bullseye_coin", "rocket", "rocket_coin",
        "shuffle", "back",  "settings",  "levels",   "gift",          "star",   "medal",
        "lock",    "music", "sound",     "play",     "close",         "book"})
    names.push_back(std::string("icon/") + icon);
  for (const std::string& name : names) {
    const Size s = decodedSize(name);
    EXPECT_GT(s.w, 0) << name;
    EXPECT_EQ(s.w, s.h) << name;
  }
}

TEST(Pictures, TheManifestListsOnlyPicturesThatExist) {
  auto manifest = engine::current().resources.readText("art_manifest");
  ASSERT_TRUE(manifest);
  size_t lines = 0, start = 0;
  while (start < manifest->size()) {
    const size_t end = manifest->find('\n', start);
    // On a last line with no newline, end is npos and the length is larger than what is left, so
    // substr takes the rest.
    const std::string name = manifest->substr(start, end - start);
    if (!name.empty()) {
      EXPECT_TRUE(engine::current().resources.exists(name)) << name;
      ++lines;
    }
    start = end == std::string::npos ? manifest->size() : end + 1;
  }
  // 92 keys with two pictures each make 184, and the manifest has to list more than that.
  EXPECT_GT(lines, 92u * 2);
}

}  // namespace
