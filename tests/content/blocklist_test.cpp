// The blocklist: roots block their inflections, soft words stay bonus words, [odd] words are
// blocked exactly, [allow] words escape the inflection rules.
#include "content/blocklist.h"

#include <gtest/gtest.h>

// These tests fill a Blocklist, from text with parse or from the shipped file with load, and then
// query it word by word through isHard and isBlocked. Both loaders return nullopt on success and a
// message on failure, so the ASSERT ends a test before its queries run on a list that did not
// load.
TEST(Blocklist, RootsBlockTheirInflections) {
  content::Blocklist list;
  ASSERT_EQ(list.parse("# test\n[hard]\nrape slut horny # roots\n[soft] hell pee\n"
                       "[odd] hes\n[allow] peer\n"),
            std::nullopt);
  struct Case {
    // Lookups ignore case (RAPED). An ending must be a real inflection: "hello" is not "hell" plus
    // one, and "heses" passes because [odd] takes "hes" exactly. "peer" would be "pee" plus r
    // without its [allow] entry.
    const char* word;
    bool hard, blocked;
  } cases[] = {
      {"rape", true, true},     {"RAPED", true, true},   {"raping", true, true},
      {"raps", false, false},   {"grape", false, false}, {"slutty", true, true},
      {"sluts", true, true},    {"hornier", true, true}, {"hell", false, true},
      {"hellish", false, true}, {"hello", false, false}, {"peer", false, false},
      {"pees", false, true},    {"hes", false, true},    {"heses", false, false},
      {"the", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list.isHard(c.word), c.hard) << c.word;
    EXPECT_EQ(list.isBlocked(c.word), c.blocked) << c.word;
  }
}

TEST(Blocklist, RejectsMalformedLists) {
  content::Blocklist list;
  EXPECT_EQ(list.parse("word\n"), std::optional<std::string>("line 1: word before any section"));
  EXPECT_EQ(list.parse("[hard]\n[worse]\n"),
            std::optional<std::string>("line 2: unknown section [worse]"));
}

TEST(Blocklist, ShippedListKeepsEachCategoryOutOfTheAnswers) {
  content::Blocklist list;
  ASSERT_EQ(list.load(CW_SOURCE_ASSETS "/../data/blocklist.txt"), std::nullopt);
  for (const char* word : {"fucking", "shitty", "nigger", "faggots", "whores", "cunts", "rapist"})
    EXPECT_TRUE(list.isHard(word)) << word;
  // One word or more of every category, as a player would meet it in a grid.
  for (const char* word :
       {"slag", "seduced", "crotch", "yokels", "idiots", "lynched", "stabbing", "gunman", "hanged",
        "drugs", "junkie", "drunken", "tequila", "nudest", "lewdest", "vaginae"})
    EXPECT_TRUE(list.isBlocked(word)) << word;
  // Ordinary words must stay playable: a root or ending widened until it catches one of these
  // fails here.
  for (const char* word :
       {"spicy", "peer", "heroine", "fondly", "rapier", "stripes", "pass", "shaggy", "hang",
        "hanger", "stable", "stably", "loons", "grape", "leery", "knife", "beer", "battle"})
    EXPECT_FALSE(list.isBlocked(word)) << word;
  // Soft words: blocked as answers, yet not hard.
  for (const char* word : {"damn", "killer", "hes"}) {
    EXPECT_TRUE(list.isBlocked(word)) << word;
    EXPECT_FALSE(list.isHard(word)) << word;
  }
}
