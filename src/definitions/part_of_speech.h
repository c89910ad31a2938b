#pragma once
// The four parts of speech of the dictionary, in the order a word is looked up.
#include <array>
#include <string_view>

namespace definitions {

enum class PartOfSpeech { Noun, Verb, Adjective, Adverb };

inline constexpr std::array<PartOfSpeech, 4> kLookupOrder = {
    PartOfSpeech::Noun, PartOfSpeech::Verb, PartOfSpeech::Adjective, PartOfSpeech::Adverb};

// The suffix of the database's file names: "noun" for index.noun, data.noun and noun.exc.
std::string_view fileSuffix(PartOfSpeech pos);
// The short label shown beside a definition: "noun", "verb", "adjective", "adverb".
std::string_view label(PartOfSpeech pos);

}  // namespace definitions
