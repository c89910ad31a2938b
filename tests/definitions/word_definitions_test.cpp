// Word definitions from a hand-made dictionary in the real format, from the installed one when
// it is there, and what becomes of missing and damaged files.
#include "definitions/word_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definitions/short_gloss.h"
#include "engine/log.h"
#include "wordnet_fixture.h"

namespace {

using definitions::Definition;
using definitions::PartOfSpeech;
using definitions::WordDefinitions;
using definitions_test::WordNetFixture;

// Captures the log lines of one test.
struct LogCapture {
  // The sink is installed in the body, after both members are built, because a line may arrive as
  // soon as it is set. The lambda holds this, so the object has to stay where it was made for as
  // long as it captures.
  LogCapture() {
    previous = engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  // Puts back the sink that setSink handed over. Captures made one after another in a test
  // therefore each start with no lines and leave the log as they found it.
  ~LogCapture() { engine::log::setSink(previous); }
  std::vector<std::string> lines;
  engine::log::Sink previous;
};

// Collects the entries in memory and writes them out in one go at the end. A test that adds
// entries afterwards has to call write() again.
void smallDictionary(WordNetFixture& wn) {
  // The first gloss carries a second clause and a quoted example, which the expected text drops:
  // only "a member of the genus Canis" is left.
  wn.word(PartOfSpeech::Noun, "dog",
          {"a member of the genus Canis; occurs in many breeds; \"the dog barked\"",
           "a dull unattractive unpleasant girl or woman"});
  // The same lemma as a verb too. Looking up DOG must still give the noun.
  wn.word(PartOfSpeech::Verb, "dog", {"go after with the intent to catch"});
  wn.word(PartOfSpeech::Noun, "box", {"a (usually rectangular) container"});
  wn.word(PartOfSpeech::Noun, "mouse", {"any of numerous small rodents"});
  // hop exists only as a noun and hope only as a verb, so HOPS and HOPED each have one right base
  // form, although both begin with the same three letters.
  wn.word(PartOfSpeech::Noun, "hop", {"the act of hopping"});
  wn.word(PartOfSpeech::Verb, "hope", {"expect and wish"});
  wn.word(PartOfSpeech::Verb, "jump", {"move forward by leaps and bounds"});
  wn.word(PartOfSpeech::Verb, "run", {"move fast by using one's feet"});
  wn.word(PartOfSpeech::Adjective, "big", {"above average in size or number or quantity"});
  wn.word(PartOfSpeech::Adjective, "tall", {"great in vertical dimension"});
  wn.word(PartOfSpeech::Adverb, "quickly", {"with rapid movements"});
  // With the quoted example taken away nothing remains of this gloss, so ODE is expected to have
  // no definition at all.
  wn.word(PartOfSpeech::Noun, "ode", {"\"only an example\""});
  // A gloss of 241 characters whose only space comes after the 40 x's. Shortening has to cut at
  // that space, giving the x's and "..." and no part of the second word.
  wn.word(PartOfSpeech::Noun, "saga", {std::string(40, 'x') + " " + std::string(200, 'y')});
  // The first synset is spelled DOE, the second doe. The lookup is expected to pass over the
  // capitalised sense and answer with the second gloss.
  wn.word(PartOfSpeech::Noun, "doe", {"the federal department", "mature female of mammals"}, "DOE");
  // Here the capitalised sense is the only one, so it is used after all.
  wn.word(PartOfSpeech::Noun, "ewe", {"a member of a people"}, "Ewe");
  // Irregular forms that no ending rule would lead back to their base; they are found through the
  // exception lists.
  wn.exception(PartOfSpeech::Noun, "mice", "mouse");
  wn.exception(PartOfSpeech::Verb, "ran", "run");
  wn.exception(PartOfSpeech::Adjective, "bigger", "big");
  wn.write();
}

TEST(WordDefinitions, FindsWordsAndTheirBaseForms) {
  WordNetFixture wn;
  smallDictionary(wn);
  WordDefinitions dictionary(wn.dir());
  struct Case {
    const char* word;
    Definition expected;
  } cases[] = {
      {"DOG", {"dog", PartOfSpeech::Noun, "a member of the genus Canis"}},
      {"dog", {"dog", PartOfSpeech::Noun, "a member of the genus Canis"}},
      {"BOXES", {"box", PartOfSpeech::Noun, "a (usually rectangular) container"}},
      {"MICE", {"mouse", PartOfSpeech::Noun, "any of numerous small rodents"}},
      {"RAN", {"run", PartOfSpeech::Verb, "move fast by using one's feet"}},
      {"HOPED", {"hope", PartOfSpeech::Verb, "expect and wish"}},
      {"HOPS", {"hop", PartOfSpeech::Noun, "the act of hopping"}},
      {"JUMPING", {"jump", PartOfSpeech::Verb, "move forward by leaps and bounds"}},
      {"BIGGER", {"big", PartOfSpeech::Adjective, "above average in size or number or quantity"}},
      {"TALLEST", {"tall", PartOfSpeech::Adjective, "great in vertical dimension"}},
      {"QUICKLY", {"quickly", PartOfSpeech::Adverb, "with rapid movements"}},
      {"DOE", {"doe", PartOfSpeech::Noun, "mature female of mammals"}},
      {"EWE", {"ewe", PartOfSpeech::Noun, "a member of a people"}},
      {"SAGA", {"saga", PartOfSpeech::Noun, std::string(40, 'x') + "..."}},
  };
  for (int pass = 0; pass < 2; ++pass)  // the second pass answers from the cache
    for (const auto& c : cases) EXPECT_EQ(dictionary.lookup(c.word), c.expected) << c.word;
  // Besides plain unknown words and the empty one, these hold a space, an apostrophe, letters
  // outside ASCII and a path. Each must come back as no definition, not as an error.
  for (const char* none : {"ZZZ", "ODE", "DOGGO", "", "DO G", "DOG'S", "ÉTÉ", "../DOG"})
    EXPECT_EQ(dictionary.lookup(none), std::nullopt) << none;
  // One letter more than the longest word accepted.
  EXPECT_EQ(dictionary.lookup(std::string(WordDefinitions::kLongestWord + 1, 'A')), std::nullopt);
}

TEST(WordDefinitions, ManyWordsPassThroughTheSmallCache) {
  WordNetFixture wn;
  std::vector<std::string> words;
  // 26 first letters times 3 second letters make 78 words, from aax to zcx.
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'c'; ++b) words.push_back(std::string{a, b, 'x'});
  for (const std::string& w : words) wn.word(PartOfSpeech::Noun, w, {"the thing called " + w});
  wn.write();
  WordDefinitions dictionary(wn.dir());
  // The second pass asks in the same order again, so whether a word is still cached or has to be
  // read anew, its text must be the same.
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& w : words) {
      const auto found = dictionary.lookup(w);
      ASSERT_TRUE(found) << w;
      EXPECT_EQ(found->text, "the thing called " + w);
    }
}

TEST(WordDefinitions, ReadsNothingBeforeTheFirstLookup) {
  WordNetFixture wn;
  LogCapture log;
  WordDefinitions dictionary(wn.dir());  // the folder is still empty here
  // The files appear only after the dictionary was constructed. Had the constructor tried to open
  // them, it would have found none, and the checks below would fail.
  smallDictionary(wn);
  EXPECT_TRUE(dictionary.available());
  EXPECT_EQ(dictionary.lookup("dog")->lemma, "dog");
  EXPECT_TRUE(log.lines.empty());
}

TEST(WordDefinitions, MissingFilesMeanNoDefinitionsAndOneLogLine) {
  WordNetFixture wn;
  smallDictionary(wn);
  // One missing file of any part of speech turns the whole dictionary off: without data.adv even
  // the noun DOG is not answered.
  for (const char* gone : {"data.adv", "index.noun"}) {
    std::filesystem::rename(wn.dir() / gone, wn.dir() / "aside");
    // Made anew in each round, so the count below covers this round's dictionary alone.
    LogCapture log;
    WordDefinitions dictionary(wn.dir());
    // Three lookups, one of them repeated, against the single log line expected below: the failure
    // is reported once, not per word.
    for (const char* word : {"DOG", "RAN", "DOG"}) EXPECT_EQ(dictionary.lookup(word), std::nullopt);
    EXPECT_FALSE(dictionary.available());
    ASSERT_EQ(log.lines.size(), 1u) << gone;
    EXPECT_NE(log.lines[0].find(gone), std::string::npos) << log.lines[0];
    // Restores the folder, so that the next round lacks only its own file.
    std::filesystem::rename(wn.dir() / "aside", wn.dir() / gone);
  }
  LogCapture log;
  WordDefinitions nowhere("/nonexistent/wordnet");
  // With the whole folder absent there is still one line, not one for each file that could not be
  // opened.
  EXPECT_EQ(nowhere.lookup("DOG"), std::nullopt);
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST(WordDefinitions, TheGamesGlossaryAnswersTheWordsTheFilesLackWithOrWithoutThem) {
  WordNetFixture wn;
  smallDictionary(wn);
  // The second folder does not exist, so there the answers can come only from the built-in
  // glossary.
  for (const auto& folder : {wn.dir(), std::filesystem::path("/nonexistent")}) {
    WordDefinitions dictionary(folder);
    const auto preposition = dictionary.lookup("FOR");
    ASSERT_TRUE(preposition) << folder;
    EXPECT_EQ(preposition->lemma, "for");
    EXPECT_EQ(definitions::labelOf(*preposition), "preposition");
    const auto verb = dictionary.lookup("gigged");
    ASSERT_TRUE(verb) << folder;
    EXPECT_EQ(verb->partOfSpeech, PartOfSpeech::Verb);
    EXPECT_EQ(definitions::labelOf(*verb), "verb");
    EXPECT_EQ(dictionary.lookup("forx"), std::nullopt);
  }
  // A word answered from the files leaves kind empty.
  EXPECT_EQ(WordDefinitions(wn.dir()).lookup("DOG")->kind, "");
}

TEST(WordDefinitions, WithoutExceptionListsRegularFormsStillWork) {
  WordNetFixture wn;
  smallDictionary(wn);
  // Only the verbs lose their list. RAN needs it and is no longer found, MICE still has the noun
  // list, and HOPED is solved by its ending.
  std::filesystem::remove(wn.dir() / "verb.exc");
  LogCapture log;
  WordDefinitions dictionary(wn.dir());
  EXPECT_EQ(dictionary.lookup("RAN"), std::nullopt);
  EXPECT_EQ(dictionary.lookup("MICE")->lemma, "mouse");
  EXPECT_EQ(dictionary.lookup("HOPED")->lemma, "hope");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("verb.exc"), std::string::npos);
}

// Each line breaks the index format in one way. Offset 3 lies inside the licence header, "3 0 3 0"
// announces three senses but one offset follows, and a pointer count of 50 is followed by a single
// pointer symbol.
TEST(WordDefinitions, DamagedEntriesGoWithoutADefinition) {
  struct Case {
    const char* name;
    std::string indexLine;
  } cases[] = {
      {"offset inside another line", "cat n 1 0 1 0 00000003  "},
      {"offset past the end", "cat n 1 0 1 0 99999999  "},
      {"offset not a number", "cat n 1 0 1 0 0000x003  "},
      {"too few offsets", "cat n 3 0 3 0 00000003  "},
      {"pointer count too large", "cat n 1 50 @ 1 0 00000003  "},
      {"no fields", "cat"},
  };
  for (const auto& c : cases) {
    WordNetFixture wn;
    smallDictionary(wn);
    wn.rawIndexLine(PartOfSpeech::Noun, "cat", c.indexLine);
    wn.rawIndexLine(PartOfSpeech::Noun, "cow", c.indexLine);
    // smallDictionary has already written the files; this second write replaces them with the
    // damaged lines included.
    wn.write();
    LogCapture log;
    WordDefinitions dictionary(wn.dir());
    EXPECT_EQ(dictionary.lookup("CAT"), std::nullopt) << c.name;
    EXPECT_EQ(dictionary.lookup("COW"), std::nullopt) << c.name;
    // A bad entry costs only its own word: the dictionary stays in use for the others.
    EXPECT_EQ(dictionary.lookup("DOG")->lemma, "dog") << c.name;
    EXPECT_EQ(log.lines.size(), 1u) << c.name;
  }
}

TEST(WordDefinitions, GarbageFilesNeitherCrashNorHang) {
  WordNetFixture wn;
  smallDictionary(wn);
  std::string garbage;
  // 7919 is odd, so the products run through all 256 byte values in every 256 steps, line ends and
  // zero bytes included. The garbage is the same on each run.
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  for (const char* name : {"index.noun", "data.noun", "noun.exc", "index.verb"})
    wn.writeFile(name, garbage);
  LogCapture log;
  WordDefinitions dictionary(wn.dir());
  // Any answer will do here, so the results are dropped; what counts is that each call returns.
  for (const char* word : {"DOG", "MICE", "BOXES", "RAN", "A"}) (void)dictionary.lookup(word);
  // The adjective files were left whole and must still answer.
  EXPECT_EQ(dictionary.lookup("BIGGER")->lemma, "big");
  EXPECT_LE(log.lines.size(), 1u);
}

// The installed database, when the machine has it (Debian's wordnet-base).
TEST(WordDefinitions, InstalledDatabase) {
  // On a machine without the database the test is skipped, not failed.
  if (!std::filesystem::exists(std::filesystem::path(WordDefinitions::kDefaultFolder) /
                               "index.noun"))
    GTEST_SKIP() << "no dictionary in " << WordDefinitions::kDefaultFolder;
  WordDefinitions dictionary;
  struct Case {
    const char* word;
    const char* lemma;
    PartOfSpeech pos;
  } cases[] = {
      {"DOG", "dog", PartOfSpeech::Noun},
      {"DOGS", "dog", PartOfSpeech::Noun},
      {"RAN", "run", PartOfSpeech::Verb},
      {"LEAVES", "leaf", PartOfSpeech::Noun},
      {"MICE", "mouse", PartOfSpeech::Noun},
      {"HOPED", "hope", PartOfSpeech::Verb},
      {"WENT", "go", PartOfSpeech::Verb},
      {"QUICKLY", "quickly", PartOfSpeech::Adverb},
      {"TALLER", "tall", PartOfSpeech::Adjective},
      {"GUTTED", "gut", PartOfSpeech::Verb},
      {"HILLIER", "hilly", PartOfSpeech::Adjective},
  };
  for (const auto& c : cases) {
    const auto found = dictionary.lookup(c.word);
    // Ends the test here if nothing was found, since the lines below read through the optional.
    ASSERT_TRUE(found) << c.word;
    EXPECT_EQ(found->lemma, c.lemma) << c.word;
    EXPECT_EQ(found->partOfSpeech, c.pos) << c.word;
    EXPECT_FALSE(found->text.empty()) << c.word;
    EXPECT_LE(found->text.size(), definitions::kShortGlossChars) << c.word;
  }
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(dictionary.lookup("DOG")->text.rfind("a member of the genus Canis", 0), 0u);
  EXPECT_EQ(dictionary.lookup("QXZJ"), std::nullopt);
}

}  // namespace
