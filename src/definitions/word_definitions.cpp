/*
 * Finds a word's definition by trying it, then its base forms, against the index and data files of
 * each part of speech. search() chooses the forms and their order, and definitionOf() follows one
 * form from its index line through its senses to a shortened gloss. Both read files that
 * ensureOpen() must have opened first, and the first answer found ends the search.
 */
#include "definitions/word_definitions.h"

#include <algorithm>

#include "definitions/database_records.h"
#include "definitions/morphology.h"
#include "definitions/short_gloss.h"
#include "engine/log.h"

namespace definitions {
namespace {

size_t slot(PartOfSpeech pos) { return static_cast<size_t>(pos); }

}  // namespace

bool WordDefinitions::ensureOpen() {
  // The outcome of the first attempt sticks: after Missing, later calls return false without
  // trying the files again or logging a second line.
  if (state_ != State::Closed) return state_ == State::Open;
  std::string missingLists;
  for (PartOfSpeech pos : kLookupOrder) {
    PartFiles& files = parts_[slot(pos)];
    const std::string suffix(fileSuffix(pos));
    const std::pair<SortedLineFile*, std::string> needed[] = {{&files.index, "index." + suffix},
                                                              {&files.data, "data." + suffix}};
    for (const auto& [file, name] : needed) {
      if (!file->open(folder_ / name)) {
        // Expected on a machine without the dictionary package: the log file only.
        engine::log::plain("word definitions: cannot read " + (folder_ / name).string() +
                           ", so no word has a definition");
        state_ = State::Missing;
        return false;
      }
    }
    if (!files.exceptions.open(folder_ / (suffix + ".exc"))) missingLists += " " + suffix + ".exc";
  }
  if (!missingLists.empty())
    engine::log::plain("word definitions: no exception list" + missingLists + " in " +
                       folder_.string() + ", so irregular forms are not found");
  state_ = State::Open;
  return true;
}

// The word itself is tried in all four parts before any base form. Then each part tries its
// exception list before its rules: for "boxes" the noun rules offer "boxe" and then "box", and a
// form the index lacks just passes the turn on.
std::optional<Definition> WordDefinitions::search(const std::string& word) {
  for (PartOfSpeech pos : kLookupOrder)
    if (auto found = definitionOf(word, pos)) return found;
  for (PartOfSpeech pos : kLookupOrder) {
    if (auto line = parts_[slot(pos)].exceptions.find(word))
      for (const std::string& base : exceptionBases(*line))
        if (auto found = definitionOf(base, pos)) return found;
    for (const std::string& base : ruleBaseForms(word, pos))
      if (auto found = definitionOf(base, pos)) return found;
  }
  return std::nullopt;
}

std::optional<Definition> WordDefinitions::definitionOf(const std::string& lemma,
                                                        PartOfSpeech pos) {
  PartFiles& files = parts_[slot(pos)];
  const auto entry = files.index.find(lemma);
  if (!entry) return std::nullopt;
  const std::vector<std::uint64_t> offsets = senseOffsets(*entry);
  // The index folds case, so "doe" also lists the department "DOE": the first sense that
  // spells the word in lower case is the one a player means; failing that, the first sense.
  std::optional<Synset> chosen;
  for (size_t i = 0; i < offsets.size() && i < kSensesRead; ++i) {
    const auto line = files.data.lineAt(offsets[i]);
    auto synset = line ? synsetAt(*line, offsets[i]) : std::nullopt;
    // An unreadable sense ends the scan but keeps a sense chosen earlier, so damage is reported
    // only when the first one fails or the index line gives no offsets.
    if (!synset) break;
    const bool spelt =
        std::find(synset->words.begin(), synset->words.end(), lemma) != synset->words.end();
    if (!chosen || spelt) chosen = std::move(synset);
    if (spelt) break;
  }
  if (!chosen) {
    reportDamage(lemma, pos);
    return std::nullopt;
  }
  std::string text = shortGloss(chosen->gloss);
  // A gloss with nothing to show is not damage; search() goes on to the next part or form.
  if (text.empty()) return std::nullopt;
  return Definition{lemma, pos, std::move(text)};
}

void WordDefinitions::reportDamage(const std::string& lemma, PartOfSpeech pos) {
  if (damageReported_) return;
  damageReported_ = true;
  engine::log::warning("word definitions: the entry of \"" + lemma + "\" in " +
                       (folder_ / ("data." + std::string(fileSuffix(pos)))).string() +
                       " is damaged; such words go without a definition");
}

}  // namespace definitions
