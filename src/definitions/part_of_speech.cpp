/*
 * Maps each part of speech to its file suffix and its display label, which differ for adjectives
 * ("adj", "adjective") and adverbs ("adv", "adverb").
 */
#include "definitions/part_of_speech.h"

namespace definitions {

std::string_view fileSuffix(PartOfSpeech pos) {
  switch (pos) {
    case PartOfSpeech::Noun:
      return "noun";
    case PartOfSpeech::Verb:
      return "verb";
    case PartOfSpeech::Adjective:
      return "adj";
    case PartOfSpeech::Adverb:
      // Adverb leaves the switch for the final return, so every path returns a value.
      break;
  }
  return "adv";
}

std::string_view label(PartOfSpeech pos) {
  switch (pos) {
    case PartOfSpeech::Noun:
      return "noun";
    case PartOfSpeech::Verb:
      return "verb";
    case PartOfSpeech::Adjective:
      return "adjective";
    case PartOfSpeech::Adverb:
      break;
  }
  return "adverb";
}

}  // namespace definitions
