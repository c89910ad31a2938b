// The word list: exact, case-sensitive lookups, the minimum length, carriage returns, and the
// hash set underneath it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/game_dictionary.h"
#include "content_fixture.h"

using content_test::ResourceRoots;
using content_test::TempContent;

TEST(GameDictionary, ChecksWordsExactlyAndByLength) {
  TempContent dir({{"ospd.txt", "A\nNEW\nSUNRISE\nWE"}});
  ResourceRoots roots({dir.dir()});
  GameDictionary dict;
  ASSERT_TRUE(dict.OnEnable()) << dict.lastError();
  struct Case {
    const char* word;
    int minLength;
    bool found;
  } cases[] = {{"WE", 2, true},      {"NEW", 2, true},      {"new", 2, false},  {"New", 2, false},
               {"A", 2, false},      {"A", 1, true},        {"", 0, false},     {"", 1, false},
               {"SUNRISE", 2, true}, {"SUNRISE", 8, false}, {"NEW ", 2, false}, {"NE", 2, false}};
  for (const auto& c : cases)
    EXPECT_EQ(dict.CheckWord(c.word, c.minLength), c.found)
        << '"' << c.word << "\" " << c.minLength;
  // Enabling again adds nothing new.
  const size_t size = dict.words.size();
  ASSERT_TRUE(dict.OnEnable());
  EXPECT_EQ(dict.words.size(), size);
}

TEST(GameDictionary, CrlfListReadsLikeLfListAlsoInAListOfItsOwn) {
  TempContent dir({{"lf.txt", "NEW\nTEA\nWE\n"}, {"crlf.txt", "NEW\r\nTEA\r\nWE\r\n"}});
  ResourceRoots roots({dir.dir()});
  GameDictionary lf, crlf;
  ASSERT_TRUE(lf.InitializeDictionary("lf"));
  ASSERT_TRUE(crlf.InitializeDictionary("crlf"));
  EXPECT_EQ(crlf.dictText().find('\r'), std::string::npos);
  for (const char* word : {"WE", "NEW", "TEA"}) {
    EXPECT_TRUE(lf.CheckWord(word, 2)) << word;
    EXPECT_TRUE(crlf.CheckWord(word, 2)) << word;
  }
  EXPECT_EQ(lf.words.size(), crlf.words.size());

  GameDictionary own("crlf");
  EXPECT_TRUE(own.CheckWord("NEW", 2));
  EXPECT_FALSE(own.CheckWord("NEW\r", 2));
}

// A damaged list would load and quietly change which words count (other coins, another game):
// each is refused with one line naming the list and the fault.
TEST(GameDictionary, ADamagedListIsRefusedWithOneLineNamingTheFault) {
  struct Case {
    const char* what;
    std::string text;
    const char* fault;
  } cases[] = {
      {"empty", "", "ospd: holds no words"},
      {"only a line feed", "\n", "ospd: holds no words"},
      {"out of order", "NEW\nWE\nTEA\n", "ospd: line 3 (TEA) is out of order"},
      // Neighbours sharing their first eight letters, or sixteen, are told apart by the rest.
      {"out of order past eight letters", "AARDVARKS\nAARDVARK\n",
       "ospd: line 2 (AARDVARK) is out of order"},
      {"out of order past sixteen letters", "ABC\nCONTESTSAAINGSXYB\nCONTESTSAAINGSXYA\n",
       "ospd: line 3 (CONTESTSAAINGSXYA) is out of order"},
      {"lower case", "NEW\ntea\nWE\n", "ospd: line 2 holds the byte 116, not a letter A-Z"},
      {"a NUL inside", std::string("NEW\nT\0A\nWE", 11),
       "ospd: line 2 holds the byte 0, not a letter A-Z"},
      {"an empty line inside", "NEW\n\nWE\n", "ospd: line 2 is empty"},
      {"random bytes", "\x8f\x01zz\n", "ospd: line 1 holds the byte 143, not a letter A-Z"},
  };
  for (const auto& c : cases) {
    TempContent dir({{"ospd.txt", c.text}});
    ResourceRoots roots({dir.dir()});
    GameDictionary dict;
    EXPECT_FALSE(dict.OnEnable()) << c.what;
    EXPECT_EQ(dict.lastError(), c.fault) << c.what;
    EXPECT_TRUE(dict.words.empty()) << c.what;
  }
}

TEST(GameDictionary, AMissingListIsReportedAndLeavesTheSetEmpty) {
  TempContent dir({});
  ResourceRoots roots({dir.dir()});
  GameDictionary dict;
  EXPECT_FALSE(dict.InitializeDictionary("ospd"));
  EXPECT_EQ(dict.lastError(), "ospd: missing resource");
  EXPECT_TRUE(dict.words.empty());
  GameDictionary byName("ospd");
  EXPECT_EQ(byName.lastError(), "ospd: missing resource");
  EXPECT_FALSE(byName.CheckWord("NEW", 2));
}

TEST(WordSet, KeepsEveryWordThroughGrowthAndTellsNearMissesApart) {
  content::WordSet set;
  std::vector<std::string> words;
  for (int i = 0; i < 5000; ++i) {
    std::string word = "W";  // appended, not "W" + ...: GCC 12 warns falsely on that form
    word += std::to_string(i * 7919);
    words.push_back(word);
  }
  for (const auto& w : words) EXPECT_TRUE(set.insert(w));
  for (const auto& w : words) EXPECT_FALSE(set.insert(w));
  EXPECT_EQ(set.size(), words.size());
  for (const auto& w : words) ASSERT_TRUE(set.contains(w)) << w;
  EXPECT_FALSE(set.contains("W1"));
  EXPECT_FALSE(set.contains(words[3] + "X"));
  EXPECT_FALSE(set.contains(words[3].substr(0, words[3].size() - 1)));
  set.clear();
  EXPECT_FALSE(set.contains(words[0]));
}

TEST(WordSet, LinesGoInInOnePassWhateverTheirLengthsAndRepeats) {
  // Two-letter lines outnumber the room made up front, so the table grows while lines are
  // still queued; an empty piece, a repeat and a last line without a line feed count as well.
  std::string text;
  std::vector<std::string> lines;
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) lines.push_back(std::string{a, b});
  lines.push_back("");
  lines.push_back("AB");
  lines.push_back("LASTLINEWITHOUTENDING");
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  content::WordSet set;
  content::addLines(text, set);
  EXPECT_EQ(set.size(), 26u * 26u + 2u);  // the repeat adds nothing
  for (const auto& l : lines) ASSERT_TRUE(set.contains(l)) << l;
  EXPECT_FALSE(set.contains("A"));
  EXPECT_FALSE(set.contains("LASTLINE"));
}

TEST(WordSet, ALongListHoldsEveryLineOnceAndAReloadAddsNothing) {
  // A list the size of a real one, with repeats far apart, empty lines scattered through it
  // and a last line without a line feed.
  std::vector<std::string> lines;
  for (int i = 0; i < 60000; ++i) {
    std::string word = "L";
    word += std::to_string(i * 7919 % 40000);  // every value below 40,000 twice or once
    lines.push_back(word);
    if (i % 9999 == 0) lines.push_back("");
  }
  lines.push_back("END");
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  const std::set<std::string> distinct(lines.begin(), lines.end());

  content::WordSet set;
  set.insertLines(text);
  EXPECT_EQ(set.size(), distinct.size());
  for (const auto& l : distinct) ASSERT_TRUE(set.contains(l)) << l;
  EXPECT_FALSE(set.contains("L40000"));
  EXPECT_FALSE(set.contains("L1\nL2"));
  // Loading the same list again adds nothing; single words still go in beside the lines.
  set.insertLines(text);
  EXPECT_EQ(set.size(), distinct.size());
  EXPECT_TRUE(set.insert("EXTRA"));
  EXPECT_FALSE(set.insert("END"));
  EXPECT_TRUE(set.contains("EXTRA"));
  EXPECT_TRUE(set.contains(lines.front()));
}

TEST(WordSet, ASortedListAnswersAsTheSameListOutOfOrder) {
  // Lines in byte order are searched where they stand; the same lines out of order go into
  // the table. Both must answer alike: prefixes, words sharing their first eight letters
  // (their order is told by the rest), bytes above 127 (which sort last), leading and
  // trailing empty lines, an empty line between words (which the sorted form does not take),
  // a repeat and a last line without a feed.
  std::vector<std::string> words = {
      "A",  "AARDVARK", "AARDVARKS", "AARDVARKS", "AARDWOLF",
      "AB", "ABC",      "ZZ",        "Z\xC3\x89", "\xC3\x89T\xC3\x89"};
  // Enough words for many sampled runs: every sample boundary falls inside a run of words
  // sharing eight letters, and the misses fall between, before and after them.
  std::vector<std::string> misses = {"AA",    "AARDVAR", "AARDVARKSS", "AARDWOLVES", "ABCD",   "Z",
                                     "Z\xC3", "B",       "\n",         "ZZZ",        "CONTEST"};
  for (int i = 0; i < 300; ++i) {
    std::string stem = "CONTESTS";
    stem += static_cast<char>('A' + i / 26 % 26);
    stem += static_cast<char>('A' + i % 26);
    words.push_back(stem);
    words.push_back(stem + "ING");
    misses.push_back(stem + "IN");
    misses.push_back(stem + "INGS");
  }
  std::sort(words.begin(), words.end());
  const std::set<std::string> distinct(words.begin(), words.end());
  auto join = [](const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return text;
  };
  std::vector<std::string> padded = words, gapped = words, shuffled(words.rbegin(), words.rend());
  padded.insert(padded.begin(), {"", ""});
  padded.insert(padded.end(), {"", ""});
  gapped.insert(gapped.begin() + 5, "");
  for (const auto* lines : {&words, &padded, &gapped, &shuffled}) {
    const bool hasEmpty = lines != &words && lines != &shuffled;
    content::WordSet set;
    set.adoptLines(join(*lines));
    EXPECT_EQ(set.source(), join(*lines));
    EXPECT_EQ(set.size(), distinct.size() + (hasEmpty ? 1 : 0));  // the repeat adds nothing
    for (const auto& w : distinct) ASSERT_TRUE(set.contains(w)) << w;
    for (const auto& w : misses) ASSERT_FALSE(set.contains(w)) << w;
    EXPECT_EQ(set.contains(""), hasEmpty);
    // A reload adds nothing; a word added later joins the others, which stay found.
    set.insertLines(join(*lines));
    EXPECT_EQ(set.size(), distinct.size() + (hasEmpty ? 1 : 0));
    EXPECT_FALSE(set.insert("ABC"));
    EXPECT_TRUE(set.insert("AA"));
    for (const auto& w : distinct) ASSERT_TRUE(set.contains(w)) << w;
    EXPECT_TRUE(set.contains("AA"));
    EXPECT_FALSE(set.contains("CONTESTSAAI"));
  }
}
