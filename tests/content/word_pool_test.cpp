// The answer pool and the bonus list's index, on a handful of words: what the level makers ask
// of them (a word's index, the words a wheel makes, whether a wheel hides a bonus-only word).
#include "content/levelgen/word_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/blocklist.h"

namespace {

using levelgen::BonusIndex;
using levelgen::WordPool;

WordPool smallPool() {
  content::Blocklist blocklist;
  EXPECT_FALSE(blocklist.parse("[hard]\nbad\n").has_value());
  // Two copies of "tea" (the first counts), a blocked word, words too short, too long and too
  // rare to keep.
  return WordPool({{"tea", 10},
                   {"eat", 20},
                   {"ate", 35},
                   {"tea", 20},
                   {"bad", 10},
                   {"at", 10},
                   {"seat", 10},
                   {"teas", 20},
                   {"eats", 35},
                   {"sate", 50},
                   {"abcdefgh", 10},
                   {"east", 10}},
                  blocklist, 35);
}

std::vector<std::string> wordsOf(const WordPool& pool, const std::vector<int>& indices) {
  std::vector<std::string> words;
  for (int i : indices) words.push_back(pool.at(i).word);
  return words;
}

TEST(WordPool, FindsEachKeptWordByItsFirstCopy) {
  const WordPool pool = smallPool();
  ASSERT_EQ(pool.size(), 8u);
  struct Case {
    const char* word;
    int index;
  };
  for (const Case& c : std::vector<Case>{{"tea", 0},
                                         {"eat", 1},
                                         {"ate", 2},
                                         {"seat", 4},
                                         {"east", 7},
                                         {"bad", -1},
                                         {"sate", -1},
                                         {"te", -1},
                                         {"teak", -1},
                                         {"", -1}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(pool.find(c.word), c.index);
  }
  EXPECT_EQ(pool.at(pool.find("tea")).tier, 10);
}

TEST(WordPool, AWheelMakesItsWordsLongestFirstWithinTheTierCap) {
  const WordPool pool = smallPool();
  EXPECT_EQ(wordsOf(pool, pool.subWords("aest", 35)),
            (std::vector<std::string>{"east", "eats", "seat", "teas", "ate", "eat", "tea", "tea"}));
  EXPECT_EQ(wordsOf(pool, pool.subWords("aest", 10)),
            (std::vector<std::string>{"east", "seat", "tea"}));
  EXPECT_TRUE(pool.subWords("xyz", 35).empty());
  EXPECT_EQ(pool.wheels(4), (std::vector<std::pair<std::string, int>>{{"aest", 10}}));
  EXPECT_EQ(pool.wheels(3), (std::vector<std::pair<std::string, int>>{{"aet", 10}}));
}

TEST(BonusIndex, AWheelHidesABonusOnlyWordWhenTheListHoldsOneThePoolDoesNotOffer) {
  const WordPool pool = smallPool();
  // Any case and line ending; words of 3 to 8 letters only.
  const BonusIndex bonus("TEA\r\nEat\nate\nseat\nteas\neats\nEAST\nat\nsate\n");
  ASSERT_FALSE(bonus.empty());
  struct Case {
    const char* wheel;
    int tierCap;
    bool bonusOnly;
  };
  for (const Case& c : std::vector<Case>{{"aet", 35, false},  // every listed word is an answer
                                         {"aet", 20, true},   // "ate" is too rare to be one
                                         {"aest", 35, true},  // "sate" is no answer at all
                                         {"xyz", 35, false}}) {
    SCOPED_TRACE(c.wheel);
    EXPECT_EQ(bonus.hasBonusOnly(c.wheel, pool, c.tierCap), c.bonusOnly);
  }
  EXPECT_TRUE(BonusIndex("seatings\n").hasBonusOnly("aeginsst", pool, 35));
  EXPECT_TRUE(BonusIndex("at\nabcdefghi\n").empty());
}

}  // namespace
