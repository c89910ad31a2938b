// The levels past the catalogue: the same level for a number however it is reached, sound
// levels of the last era's shape, and the rests between a wheel's or a word's returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "content/level_validator.h"
#include "endless_fixture.h"
#include "engine/engine_context.h"

namespace {

using test::ShippedWords;

std::string sortedWheel(std::string wheel) {
  for (char& c : wheel) c = static_cast<char>(c - 'A' + 'a');
  std::sort(wheel.begin(), wheel.end());
  return wheel;
}

std::vector<std::string> answersOf(const Level& level) {
  std::vector<std::string> words;
  for (const auto& entry : level.e)
    if (auto parts = InfoWord::ParseParts(entry)) words.emplace_back(parts->word);
  return words;
}

bool sameLevel(const Level& a, const Level& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.e == b.e && a.f == b.f;
}

TEST(EndlessGenerator, TheShippedCatalogueEndsAtLevel7000InMembersOf25) {
  const auto& s = ShippedWords::get();
  ASSERT_GT(s.pool->size(), 10000u) << "the build's answer_words list";
  EXPECT_EQ(s.setup.firstLevel, 7001);
  EXPECT_EQ(s.setup.blockSize, 25);
  EXPECT_EQ(s.setup.tail.size(), 200u);
  EXPECT_EQ(s.setup.tail.back().a, 7000);
}

TEST(EndlessGenerator, ALevelIsTheSameHoweverAndWhereverItIsMade) {
  const auto& s = ShippedWords::get();
  // One generator goes in order; another, like a second machine or a restart, starts cold at
  // the level in question and jumps around.
  content::EndlessGenerator inOrder(*s.pool, *s.bonus, s.setup);
  std::vector<Level> first;
  for (int n = 7001; n <= 7030; ++n) first.push_back(inOrder.level(n));
  content::EndlessGenerator cold(*s.pool, *s.bonus, s.setup);
  for (int n : {7030, 7001, 7017, 7026, 7002}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(sameLevel(cold.level(n), first[size_t(n - 7001)]));
  }
  const std::vector<Level> block = cold.block(1);
  ASSERT_EQ(block.size(), 25u);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(sameLevel(block[size_t(i)], first[size_t(25 + i)]));
  EXPECT_EQ(block.front().a, 7026);
}

TEST(EndlessGenerator, LevelsAreSoundAndRestTheirWheelsAndWords) {
  const auto& s = ShippedWords::get();
  content::EndlessGenerator generator(*s.pool, *s.bonus, s.setup);
  EXPECT_GT(generator.wheelCount(7), 5000u);
  EXPECT_GT(generator.wheelCount(6), 3000u);

  // The catalogue's last levels, then the generated ones: one history to check the rests on.
  std::vector<Level> history = s.setup.tail;
  const int generated = 240;
  for (int n = 7001; n < 7001 + generated; ++n) history.push_back(generator.level(n));
  std::map<std::string, int> lastWheel;
  std::map<std::string, std::vector<int>> uses;
  int answers = 0, sevens = 0;
  for (const Level& level : history) {
    const bool made = level.a > 7000;
    if (made) {
      SCOPED_TRACE(level.a);
      EXPECT_TRUE(content::checkLevel(level, {&s.words, nullptr, true}).empty());
      const int at = (level.a - 7001) % 25;
      EXPECT_EQ(level.b.size(), at < 5 ? 6u : 7u);  // five openers a member, as at the end
      sevens += level.b.size() == 7;
      answers += static_cast<int>(level.e.size());
      const auto key = sortedWheel(level.b);
      if (lastWheel.count(key)) {
        EXPECT_GE(level.a - lastWheel[key], content::kWheelRest) << key;
      }
    }
    lastWheel[sortedWheel(level.b)] = level.a;
    for (const auto& word : answersOf(level)) uses[word].push_back(level.a);
  }
  // The answer counts of the catalogue's end: 7 for an opener, 8 to 11 on a 7-letter wheel.
  EXPECT_GE(answers, 7 * generated);
  // A word rests a slot between uses: never three times in any kAnswerSlot levels that start
  // past the catalogue, which keeps it within 2% of every kAnswerWindow levels.
  for (const auto& [word, at] : uses)
    for (size_t i = 2; i < at.size(); ++i)
      if (at[i - 2] > 7000) {
        EXPECT_GE(at[i] - at[i - 2], content::kAnswerSlot) << word;
      }
  EXPECT_GT(sevens, 0);
}

// The worker makes each block from word indexes it builds for the job and lets go after it;
// built again for the next block, they make the levels one generator makes in a row.
TEST(EndlessLevels, TheWorkerHoldsNoWordsBetweenBlocksAndItsLevelsStayTheSame) {
  const auto& s = ShippedWords::get();
  auto& resources = engine::current().resources;
  const auto saved = resources.roots();
  resources.setRoots({CW_GENERATED_ASSETS, CW_SOURCE_ASSETS});
  const auto answers = resources.path("answer_words"), words = resources.path("ospd");
  resources.setRoots(saved);
  ASSERT_TRUE(answers && words);

  content::EndlessSetup setup = s.setup;
  setup.blockSize = 4;  // short blocks keep the test quick; the rules are the same
  content::EndlessLevels levels({*answers, *words, {}}, setup);
  setup.words = &s.words;
  content::EndlessGenerator inOrder(*s.pool, *s.bonus, setup);
  for (int block = 1; block <= 2; ++block) {
    SCOPED_TRACE(block);
    const std::vector<Level> made = levels.take(block);
    EXPECT_FALSE(levels.holdsWords());
    const std::vector<Level> expected = inOrder.block(block - 1);
    ASSERT_EQ(made.size(), expected.size());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(sameLevel(made[i], expected[i])) << i;
  }
}

}  // namespace
