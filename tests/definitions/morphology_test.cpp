// Base forms by rule, per part of speech.
#include "definitions/morphology.h"

#include <gtest/gtest.h>

namespace {

using definitions::PartOfSpeech;
using definitions::ruleBaseForms;
using Forms = std::vector<std::string>;

// The forms are candidates to look up, not checked words: "jumping" gives "jumpe" as well as
// "jump". Order is part of the result, because vectors compare element by element: nouns and verbs
// put the form that keeps or regains the e first, adjectives the bare stem. An empty list means no
// rule applied, as for "glass", whose double s is no plural. "stiffer" keeps its double f, while
// "gutted" also offers "gut".
TEST(Morphology, StripsTheEndingsOfEachPartOfSpeech) {
  struct Case {
    const char* word;
    PartOfSpeech pos;
    Forms forms;
  } cases[] = {
      {"boxes", PartOfSpeech::Noun, {"boxe", "box"}},
      {"churches", PartOfSpeech::Noun, {"churche", "church"}},
      {"women", PartOfSpeech::Noun, {"woman"}},
      {"cities", PartOfSpeech::Noun, {"citie", "city"}},
      {"glass", PartOfSpeech::Noun, {}},
      {"is", PartOfSpeech::Noun, {}},
      {"hoped", PartOfSpeech::Verb, {"hope", "hop"}},
      {"jumping", PartOfSpeech::Verb, {"jumpe", "jump"}},
      {"tries", PartOfSpeech::Verb, {"trie", "try", "tri"}},
      {"taller", PartOfSpeech::Adjective, {"tall", "talle"}},
      {"nicest", PartOfSpeech::Adjective, {"nic", "nice"}},
      {"quickly", PartOfSpeech::Adverb, {}},
      // A doubled last consonant, and -ier / -ied back to -y.
      {"gutted", PartOfSpeech::Verb, {"gutte", "gutt", "gut"}},
      {"gabbing", PartOfSpeech::Verb, {"gabbe", "gabb", "gab"}},
      {"partied", PartOfSpeech::Verb, {"partie", "parti", "party"}},
      {"baddest", PartOfSpeech::Adjective, {"badd", "badde", "bad"}},
      {"hillier", PartOfSpeech::Adjective, {"hilli", "hillie", "hilly"}},
      {"stiffer", PartOfSpeech::Adjective, {"stiff", "stiffe"}},
  };
  // The word is printed on a failure, since all the cases share this one line.
  for (const auto& c : cases) EXPECT_EQ(ruleBaseForms(c.word, c.pos), c.forms) << c.word;
}

}  // namespace
