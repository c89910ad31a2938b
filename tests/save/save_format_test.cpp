// The save file's bytes: the two parallel arrays, UTF-8, XORed with the device key.
#include <string>

#include "engine/device_info.h"
#include "framework/save/save_file.h"
#include "save/save_fixture.h"

namespace {

using framework::SaveGameManager;
using savetest::Record;

// Turns each pair of digits into one byte, so "48" gives 0x48; an odd last digit is dropped, and
// std::stoi throws on a pair that does not start with a hex digit.
std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

class SaveFormat : public savetest::SaveFixture {};

TEST_F(SaveFormat, TheFileIsTheRecordMapXoredWithTheDeviceKey) {
  saveAds("{\"n\":1,\"s\":\"\xc3\xa9\"}");
  // {"_keys":["GameDataSave","ads"],"_values":["{}","{\"n\":1,\"s\":\"é\"}"]} XOR the key.
  const std::string golden = fromHex(
      "48446e085c184147176c40730540512159124c6a0046540f194157004447654a1b3e46035f1354101b5b6947"
      "564a401846566847563a0f03501c6d0f463f145e6b47fbcf65434d406e1b");
  // Byte i of the map is XORed with key character i modulo the key's 36 characters. The first byte
  // is '{' (0x7b) with '3' (0x33), giving 0x48.
  EXPECT_EQ(read(mainFile()), golden);

  std::string plain = golden;
  // XOR is its own inverse, so the call that scrambles a text also restores it.
  store().SimpleEncrypt(plain);
  EXPECT_EQ(plain,
            "{\"_keys\":[\"GameDataSave\",\"ads\"],\"_values\":[\"{}\",\"{\\\"n\\\":1,"
            "\\\"s\\\":\\\"\xc3\xa9\\\"}\"]}");
  EXPECT_EQ(loadAds(), "{\"n\":1,\"s\":\"\xc3\xa9\"}");
}

TEST_F(SaveFormat, RecordsRoundTripThroughBothFiles) {
  const std::string tricky = "{\"quote\":\"\\\"\",\"line\":\"a\\nb\",\"text\":\"\xe2\x82\xac\"}";
  {
    auto s = store();
    Record game("{}"), ads(tricky), extra("{\"x\":[1,2]}");
    s.RegisterMandatoryData("GameDataSave", &game);
    s.RegisterMandatoryData("ads", &ads);
    s.RegisterOptionalData("extra", &extra);
    // ads stays unmarked and is still written, because it shares the mandatory file with game,
    // which is marked.
    game.DataChanged = extra.DataChanged = true;
    s.Save(true, true, true);
    EXPECT_FALSE(game.DataChanged || ads.DataChanged || extra.DataChanged);
  }
  auto s = store();
  std::vector<std::string> calls;
  Record game("{}", &calls, "game"), ads("{}", &calls, "ads"), extra("{}", &calls, "extra");
  // Registered first here, yet its callback is expected last: the order between the two groups
  // does not come from the order of these calls.
  s.RegisterOptionalData("extra", &extra);
  s.RegisterMandatoryData("GameDataSave", &game);
  s.RegisterMandatoryData("ads", &ads);
  s.Load(true, true, true);
  EXPECT_EQ(game.received, "{}");
  EXPECT_EQ(ads.received, tricky);
  EXPECT_EQ(extra.received, "{\"x\":[1,2]}");
  EXPECT_EQ(calls, (std::vector<std::string>{"game", "ads", "extra"}));  // mandatory first
}

// The file holds "GameDataSave" and "ads", while the reader registers "ads" and "new". The
// unclaimed entry is skipped, and the absent one still gets exactly one SetData call, with "".
TEST_F(SaveFormat, NamesOutsideTheRegistrationAreIgnoredAndMissingOnesGetAnEmptyText) {
  saveAds("{\"n\":2}");
  auto s = store();
  Record ads, fresh;
  s.RegisterMandatoryData("ads", &ads);
  s.RegisterMandatoryData("new", &fresh);
  s.Load(true, false, false);
  EXPECT_EQ(ads.received, "{\"n\":2}");
  EXPECT_EQ(fresh.received, "");
  EXPECT_EQ(fresh.setCount, 1);
}

TEST_F(SaveFormat, AnEmptyDeviceKeyWritesTheMapAsItIs) {
  saveAds("{}", "");
  // With no key characters there is nothing to XOR with, so the JSON is readable on disk.
  EXPECT_EQ(read(mainFile()), "{\"_keys\":[\"GameDataSave\",\"ads\"],\"_values\":[\"{}\",\"{}\"]}");
  EXPECT_EQ(loadAds(""), "{}");
}

TEST_F(SaveFormat, TheDeviceStoreKeepsItsKeyBesideTheSaves) {
  {
    auto s = SaveGameManager::forDevice(dir_.path());
    Record ads("{\"n\":5}");
    s.RegisterMandatoryData("ads", &ads);
    ads.DataChanged = true;
    s.Save(true, false, true);
  }
  const std::string key = read(dir_.path() / "device_id");
  // A UUID in text form is 36 characters, hyphens included; the cut drops anything stored after
  // it. If the file were absent, read would give "<missing>" and this check would stop the test.
  ASSERT_TRUE(engine::DeviceInfo::isUuid(key.substr(0, 36)));
  std::string plain = read(mainFile());
  framework::scrambleBytes(plain, key.substr(0, 36));
  EXPECT_EQ(plain, "{\"_keys\":[\"ads\"],\"_values\":[\"{\\\"n\\\":5}\"]}");
  // The second store has to pick up the key already in the folder, since a new one could not
  // decode the file.
  auto again = SaveGameManager::forDevice(dir_.path());
  Record ads;
  again.RegisterMandatoryData("ads", &ads);
  again.Load(true, false, false);
  EXPECT_EQ(ads.received, "{\"n\":5}");
}

TEST(SaveRecords, OnlyTheExactShapeDecodes) {
  // Two empty arrays are a valid map with no records. The rejected texts include arrays of unequal
  // length, a value or key that is not a string, strings in place of the arrays, and a byte that
  // is not valid UTF-8.
  EXPECT_TRUE(framework::decodeRecords("{\"_keys\":[],\"_values\":[]}"));
  for (const char* text :
       {"", "{}", "[]", "null", "{\"_keys\":[\"a\"],\"_values\":[]}",
        "{\"_keys\":[\"a\"],\"_values\":[{}]}", "{\"_keys\":[1],\"_values\":[\"\"]}",
        "{\"_keys\":\"a\",\"_values\":\"b\"}", "{\"_keys\":[\"a\"],\"_values\":[\"\xff\"]}"})
    EXPECT_FALSE(framework::decodeRecords(text)) << text;
}

}  // namespace
