// Backups, the load order, unreadable files kept aside, and writing only what changed.
#include <string>
#include <thread>

#include "save/save_fixture.h"

namespace {

using framework::SaveGameManager;
using savetest::Record;

class SaveStore : public savetest::SaveFixture {};

TEST_F(SaveStore, TwoSavesLeaveTheNewestInTheFileAndThePreviousInTheBackup) {
  // The first save finds no earlier file to keep, so no backup may appear yet.
  saveAds("{\"n\":1}");
  EXPECT_FALSE(std::filesystem::exists(backupFile()));
  saveAds("{\"n\":2}");
  EXPECT_EQ(loadAds(), "{\"n\":2}");
  // With the main file gone the load has to take the backup, which holds the save before the last.
  // A missing file is no fault, so nothing is logged.
  std::filesystem::remove(mainFile());
  EXPECT_EQ(loadAds(), "{\"n\":1}");  // the backup stands in
  EXPECT_TRUE(lines().empty());
}

TEST_F(SaveStore, NothingChangedWritesNothing) {
  // Two saves first, so that both the file and its backup exist and a needless write to either
  // would show.
  saveAds("{\"n\":1}");
  saveAds("{\"n\":2}");
  const std::string file = read(mainFile()), backup = read(backupFile());
  auto s = store();
  // The content differs from what is stored, but DataChanged is not set here. The flag decides
  // whether to write, not a comparison of the text.
  Record ads("{\"n\":3}");
  s.RegisterMandatoryData("ads", &ads);
  s.Save(true, true, true);
  EXPECT_EQ(read(mainFile()), file);
  EXPECT_EQ(read(backupFile()), backup);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / SaveGameManager::OPTIONAL_SAVE_NAME));
}

// The writer retries every frame: the log hears of the spell once, and of its end.
TEST_F(SaveStore, AFailedWriteKeepsTheRecordMarkedChangedAndIsLoggedOncePerSpell) {
  // A plain file stands where the save folder should be, so every write below it fails until it is
  // removed.
  const std::filesystem::path notAFolder = dir_.path() / "file";
  write(notAFolder, "x");
  SaveGameManager s(notAFolder, savetest::kKey);
  Record ads("{}");
  s.RegisterMandatoryData("ads", &ads);
  ads.DataChanged = true;
  s.Save(true, false, true);
  s.Save(true, false, true);
  // The flag has to survive the failure, or the next save would see nothing to do and the data
  // would be lost.
  EXPECT_TRUE(ads.DataChanged);
  EXPECT_EQ(lines().size(), 1u);
  // Now the save can make its folder and succeed, which clears the flag and logs the second line,
  // the end of the spell.
  std::filesystem::remove(notAFolder);
  s.Save(true, false, true);
  EXPECT_FALSE(ads.DataChanged);
  EXPECT_EQ(lines().size(), 2u);
}

// The main file in one of several states, the backup in another: what "ads" gets, and
// which unreadable files are kept aside.
TEST_F(SaveStore, TheLoadFallsBackFromFileToBackupToFresh) {
  // File states are named by word and turned into bytes below. "good" holds n 2 and "old" holds n
  // 1, so the expected text tells which file the load used.
  struct Case {
    const char* name;
    const char* file;    // "good", "old", "garbage", "truncated", "other key", "none"
    const char* backup;  // likewise
    const char* expected;
    std::vector<std::string> aside;
  };
  // The backup carries the main file's name with "_" in front, and a file set aside keeps its name
  // with ".unreadable" added.
  const std::string M = SaveGameManager::MANDATORY_SAVE_NAME;
  const std::vector<Case> cases = {
      {"both good", "good", "old", "{\"n\":2}", {}},
      {"file missing", "none", "old", "{\"n\":1}", {}},
      {"file garbage", "garbage", "old", "{\"n\":1}", {M + ".unreadable"}},
      {"file truncated", "truncated", "old", "{\"n\":1}", {M + ".unreadable"}},
      {"truncated, no backup", "truncated", "none", "", {M + ".unreadable"}},
      {"another device",
       "other key",
       "other key",
       "",
       {M + ".unreadable", "_" + M + ".unreadable"}},
      {"backup garbage only", "none", "garbage", "", {"_" + M + ".unreadable"}},
      {"nothing", "none", "none", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files set aside by an earlier case would otherwise satisfy this case's check.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      std::filesystem::remove(entry.path());
    saveAds("{\"n\":1}");
    saveAds("{\"n\":2}");
    // Read before the next save, which replaces the main file with one written under another key.
    const std::string good = read(mainFile()), old = read(backupFile());
    saveAds("{\"n\":9}", "another-device");
    const std::string otherKey = read(mainFile());
    // Gives the bytes for a state; "none" yields no value, so that file stays absent.
    auto bytes = [&](std::string_view state) -> std::optional<std::string> {
      if (state == "good") return good;
      if (state == "old") return old;
      if (state == "garbage") return std::string("\x01\x02garbage\xff");
      if (state == "truncated") return good.substr(0, good.size() / 2);
      if (state == "other key") return otherKey;
      return std::nullopt;
    };
    std::filesystem::remove(mainFile());
    std::filesystem::remove(backupFile());
    if (auto b = bytes(c.file)) write(mainFile(), *b);
    if (auto b = bytes(c.backup)) write(backupFile(), *b);

    // The saves above may log too, so only lines added by the load are counted. One load logs one
    // line even when both files are set aside.
    const size_t linesBefore = lines().size();
    EXPECT_EQ(loadAds(), c.expected);
    EXPECT_EQ(lines().size() - linesBefore, c.aside.empty() ? 0u : 1u);
    for (const std::string& name : c.aside)
      EXPECT_TRUE(std::filesystem::exists(dir_.path() / name)) << name;
  }
}

// Each round loads under the current key, which sets the old device's files aside, then saves
// twice so that both names are written anew. Putting the old bytes back makes the next round set
// them aside again, this time as ".unreadable-2".
TEST_F(SaveStore, AnUnreadableFileIsNeverOverwritten) {
  saveAds("{\"n\":1}", "old-device");
  saveAds("{\"n\":2}", "old-device");
  const std::string oldFile = read(mainFile()), oldBackup = read(backupFile());
  // Twice: the second set of unreadable files goes beside the first.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(loadAds(), "");
    saveAds("{\"n\":3}");
    saveAds("{\"n\":4}");
    write(mainFile(), oldFile);
    write(backupFile(), oldBackup);
  }
  const std::string M = SaveGameManager::MANDATORY_SAVE_NAME;
  for (const std::string& name : {M + ".unreadable", M + ".unreadable-2"})
    EXPECT_EQ(read(dir_.path() / name), oldFile) << name;
  for (const std::string& name : {"_" + M + ".unreadable", "_" + M + ".unreadable-2"})
    EXPECT_EQ(read(dir_.path() / name), oldBackup) << name;
  // The last round put the old files back, so their own key must still open them.
  EXPECT_EQ(loadAds("old-device"), "{\"n\":2}");  // still the old device's own file
}

// Every prefix of a good file starts the entries fresh; no single flipped byte crashes the load.
TEST_F(SaveStore, DamagedBytesNeverCrashTheLoad) {
  saveAds("{\"n\":1,\"list\":[1,2,3]}");
  const std::string good = read(mainFile());
  // Stops one byte short of the whole file. Each load may set a file aside under a new name, so
  // the folder is cleared after each length to keep them from piling up.
  for (size_t length = 0; length < good.size(); ++length) {
    write(mainFile(), good.substr(0, length));
    const std::string got = loadAds();
    EXPECT_TRUE(got.empty()) << length;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (entry.path().filename() != SaveGameManager::MANDATORY_SAVE_NAME)
        std::filesystem::remove(entry.path());
  }
  for (size_t i = 0; i < good.size(); ++i) {
    std::string flipped = good;
    // The mask is not zero, so the byte always changes. The loaded text is not checked, only that
    // the load returns.
    flipped[i] ^= 0x5a;
    write(mainFile(), flipped);
    loadAds();
  }
}

}  // namespace
