// Played blocks in the save folder: read back as written, a damaged or foreign file is made
// again rather than offered, and an interrupted write leaves the stored block as it was.
#include "content/endless/endless_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "content/endless/endless_levels.h"
#include "engine/resources.h"
#include "engine/temp_dir.h"

namespace {

// Both levels have to pass the reader's checks, so each entry is spelled from its own wheel: TEN
// lies across from 0,0 and NET runs down from 2,0, sharing the N. They are numbered 7001 and 7002,
// matching the first number and count that the tests pass when reading.
std::vector<Level> twoLevels() {
  return {{7001, "TEN", 3, 3, {"0,0,H,TEN", "2,0,V,NET"}, 10},
          {7002, "SEAT", 4, 2, {"0,0,HB,EAT", "0,1,H,SEAT"}, 20}};
}

// The parent folders are made first because an output stream creates only the file and would fail
// without a word. The stream is a temporary, so the text is flushed and closed before the caller
// reads it.
void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(EndlessStore, ABlockReadsBackAsWritten) {
  enginetest::TempDir dir;
  // The write returns something false on success, hence ASSERT_FALSE. Block 3 is read back with
  // 7001 as its first number, so the reader goes by the number it is given and does not work it
  // out from the block index.
  ASSERT_FALSE(content::writeEndlessBlock(dir.path(), 3, twoLevels()));
  auto read = content::readEndlessBlock(dir.path(), 3, 7001, 2);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[1].b, "SEAT");
  EXPECT_EQ((*read)[1].e, twoLevels()[1].e);
  EXPECT_EQ((*read)[0].a, 7001);
  EXPECT_FALSE(std::filesystem::exists(content::endlessBlockFile(dir.path(), 3).string() + ".tmp"));
  EXPECT_FALSE(content::readEndlessBlock(dir.path(), 4, 7026, 2)) << "never written";
}

TEST(EndlessStore, ADamagedOrForeignBlockIsNotOffered) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"cut short", "{\n  \"lv_7001\": {\"a\": 7001, \"b\": \"TEN\", \"c\": 3"},
      {"not json", "\x01\x02garbage"},
      {"too few levels",
       "{\"lv_7001\": {\"a\": 7001, \"b\": \"TEN\", \"c\": 3, \"d\": 3, \"e\": [\"0,0,H,TEN\"]}}"},
      {"other numbers",
       "{\"lv_1\": {\"b\": \"TEN\", \"c\": 3, \"d\": 3, \"e\": [\"0,0,H,TEN\"]},"
       " \"lv_2\": {\"b\": \"TEN\", \"c\": 3, \"d\": 3, \"e\": [\"0,0,H,TEN\"]}}"},
      {"unplayable",
       "{\"lv_7001\": {\"b\": \"TEN\", \"c\": 3, \"d\": 3, \"e\": [\"0,0,H,ZZZ\"]},"
       " \"lv_7002\": {\"b\": \"TEN\", \"c\": 3, \"d\": 3, \"e\": []}}"},
  };
  // A fresh folder for each case keeps one bad file from hiding another. Some cases are valid JSON
  // and fail only on content: one level where two are asked for, levels 1 and 2 in place of 7001
  // and 7002, or ZZZ on a wheel of T, E and N.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    enginetest::TempDir dir;
    writeText(content::endlessBlockFile(dir.path(), 1), c.text);
    EXPECT_FALSE(content::readEndlessBlock(dir.path(), 1, 7001, 2));
  }
}

TEST(EndlessStore, AWriteCutOffLeavesTheStoredBlock) {
  enginetest::TempDir dir;
  ASSERT_FALSE(content::writeEndlessBlock(dir.path(), 1, twoLevels()));
  // A kill mid-write leaves only the temporary file, half written.
  const auto file = content::endlessBlockFile(dir.path(), 1);
  writeText(file.string() + ".tmp", "{\n  \"lv_7001\": {\"a\": 70");
  auto read = content::readEndlessBlock(dir.path(), 1, 7001, 2);
  ASSERT_TRUE(read);
  EXPECT_EQ((*read)[0].b, "TEN");
  // The next write replaces the leftover and the block together.
  auto changed = twoLevels();
  // NET uses the same three letters as TEN, so the changed level still passes the reader's checks
  // and only the wheel's spelling tells the two blocks apart.
  changed[0].b = "NET";
  ASSERT_FALSE(content::writeEndlessBlock(dir.path(), 1, changed));
  EXPECT_EQ(content::readEndlessBlock(dir.path(), 1, 7001, 2)->front().b, "NET");
}

TEST(EndlessStore, AnswerWordLinesTakeOnlyPlainWordsWithATier) {
  // Three of the eleven lines survive. The others fail on length (two letters, eleven letters), a
  // capital, a tier that is a word, negative or absent, a second space, or text after the tier.
  const auto words = content::parseAnswerWords(
      "aback 35\nten 10\nno 10\ntoolongword 20\nCaps 10\nbad tier\nneg -5\nmissing\n"
      "spaced  20\nseat 20 x\ntea 20");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].word, "aback");
  EXPECT_EQ(words[0].tier, 35);
  EXPECT_EQ(words[1].word, "ten");
  EXPECT_EQ(words[2].word, "tea");  // the last line needs no line feed
}

}  // namespace
