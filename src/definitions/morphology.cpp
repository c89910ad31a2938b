#include "definitions/morphology.h"

#include <algorithm>
#include <optional>
#include <span>

namespace definitions {
namespace {

struct Rule {
  std::string_view ending, replacement;
};

constexpr Rule kNounRules[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                               {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Rule kVerbRules[] = {{"s", ""},  {"ies", "y"}, {"es", "e"}, {"es", ""},  {"ed", "e"},
                               {"ed", ""}, {"ing", "e"}, {"ing", ""}, {"ied", "y"}};
constexpr Rule kAdjectiveRules[] = {{"er", ""},   {"est", ""},  {"er", "e"},
                                    {"est", "e"}, {"ier", "y"}, {"iest", "y"}};

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// "gutted", "bigger": the stem doubled its last consonant before the ending. Endings in ll, ss,
// ff and zz are left alone: those words keep both letters ("tall", "pass").
std::optional<std::string> undoubled(std::string_view stem) {
  if (stem.size() < 3) return std::nullopt;
  const char last = stem.back();
  if (last != stem[stem.size() - 2] || isVowel(last)) return std::nullopt;
  if (last == 'l' || last == 's' || last == 'f' || last == 'z') return std::nullopt;
  return std::string(stem.substr(0, stem.size() - 1));
}

// The endings after which a doubled consonant is undone, per part of speech.
std::span<const std::string_view> doublingEndings(PartOfSpeech pos) {
  static constexpr std::string_view kVerb[] = {"ed", "ing"};
  static constexpr std::string_view kAdjective[] = {"er", "est"};
  if (pos == PartOfSpeech::Verb) return kVerb;
  if (pos == PartOfSpeech::Adjective) return kAdjective;
  return {};
}

std::span<const Rule> rulesOf(PartOfSpeech pos) {
  switch (pos) {
    case PartOfSpeech::Noun:
      return kNounRules;
    case PartOfSpeech::Verb:
      return kVerbRules;
    case PartOfSpeech::Adjective:
      return kAdjectiveRules;
    case PartOfSpeech::Adverb:
      break;
  }
  return {};
}

}  // namespace

std::vector<std::string> ruleBaseForms(std::string_view word, PartOfSpeech pos) {
  std::vector<std::string> forms;
  // "glass" is no plural of "glas": a noun ending in "ss" keeps its s.
  if (pos == PartOfSpeech::Noun && word.ends_with("ss")) return forms;
  for (const Rule& rule : rulesOf(pos)) {
    // A stem must keep at least two letters: "is" is not a plural of "i".
    if (!word.ends_with(rule.ending) || word.size() < rule.ending.size() + 2) continue;
    std::string form(word.substr(0, word.size() - rule.ending.size()));
    form += rule.replacement;
    if (form != word && std::find(forms.begin(), forms.end(), form) == forms.end())
      forms.push_back(std::move(form));
  }
  for (std::string_view ending : doublingEndings(pos)) {
    if (!word.ends_with(ending)) continue;
    if (auto form = undoubled(word.substr(0, word.size() - ending.size()));
        form && std::find(forms.begin(), forms.end(), *form) == forms.end())
      forms.push_back(std::move(*form));
  }
  return forms;
}

}  // namespace definitions
