#include "definitions/morphology.h"

#include <algorithm>
#include <span>

namespace definitions {
namespace {

struct Rule {
  std::string_view ending, replacement;
};

constexpr Rule kNounRules[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                               {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Rule kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                               {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Rule kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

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
  return forms;
}

}  // namespace definitions
