/*
 * Gathers the distinct answers of the campaign, the daily files and the endless pool into one set,
 * then looks each up in the dictionary. printDefinitionShare drives both steps, answersToDefine
 * and then measureDefinitions, and prints the outcome. Because the answers form a set, a word used
 * in many levels counts once. The caller adds the returned number to its fault total.
 */
#include "definition_share.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "content/endless/endless_levels.h"
#include "content/level_records.h"
#include "definitions/word_definitions.h"
#include "engine/resources.h"

namespace review {
namespace {

// The endless generator's pool keeps words of this tier and under.
constexpr int kEndlessPoolTier = 35;

std::string lowerCase(std::string_view word) {
  std::string out(word);
  // std::tolower is undefined for negative values, so each char passes through unsigned char
  // first.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void addAnswers(const Level& level, std::set<std::string>& out) {
  // An entry that does not parse adds nothing, so it never shows up as a missing definition.
  for (const std::string& entry : level.e)
    if (const auto parts = InfoWord::ParseParts(entry)) out.insert(lowerCase(parts->word));
}

}  // namespace

double DefinitionShare::share() const {
  if (answers == 0) return 1.0;
  // With 200 answers and 3 missing this is 197 / 200 = 0.985, printed as 98.5 %. The unsigned
  // subtraction cannot wrap while missing holds only words counted in answers.
  return static_cast<double>(answers - missing.size()) / static_cast<double>(answers);
}

std::optional<std::set<std::string>> answersToDefine(const Catalogue& catalogue,
                                                     const std::filesystem::path& answerWords,
                                                     std::string& fault) {
  std::set<std::string> answers;
  for (const Level& level : catalogue.campaign) addAnswers(level, answers);
  for (const auto& [name, level] : catalogue.daily) addAnswers(level, answers);
  const std::optional<std::string> text = engine::readFile(answerWords);
  if (!text) {
    fault = "cannot read " + answerWords.string();
    return std::nullopt;
  }
  // These words go in unchanged, so a spelling in another case would count as a second answer.
  for (const content::TieredWord& word : content::parseAnswerWords(*text))
    if (word.tier <= kEndlessPoolTier) answers.insert(word.word);
  return answers;
}

DefinitionShare measureDefinitions(const std::set<std::string>& answers,
                                   definitions::WordDefinitions& dictionary) {
  DefinitionShare out;
  out.answers = answers.size();
  // The set iterates in sorted order, which keeps missing alphabetical without a sort.
  for (const std::string& word : answers)
    if (!dictionary.lookup(word)) out.missing.push_back(word);
  return out;
}

size_t printDefinitionShare(const Catalogue& catalogue, const std::filesystem::path& answerWords,
                            definitions::WordDefinitions& dictionary) {
  std::string fault;
  const auto answers = answersToDefine(catalogue, answerWords, fault);
  if (!answers) {
    std::printf("definitions: %s\n", fault.c_str());
    // A nonzero return makes levelcheck exit with 1 even though nothing was measured.
    return 1;
  }
  const DefinitionShare share = measureDefinitions(*answers, dictionary);
  for (const std::string& word : share.missing)
    std::printf("definitions: no definition for %s\n", word.c_str());
  std::printf("levelcheck: definitions: %zu of %zu answers (%.1f %%)\n",
              share.answers - share.missing.size(), share.answers, 100 * share.share());
  return share.missing.size();
}

}  // namespace review
