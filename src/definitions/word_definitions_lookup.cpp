// What the desktop's and the web's word definitions share: the word as looked up, the game's
// own glossary first, and a small cache of recent lookups in front of the list's search.
#include <algorithm>

#include "definitions/game_glossary.h"
#include "definitions/word_definitions.h"

namespace definitions {
namespace {

// Lower-case letters only; anything else is no word of the game's and is not looked up.
std::optional<std::string> plainWord(std::string_view word) {
  if (word.empty() || word.size() > WordDefinitions::kLongestWord) return std::nullopt;
  std::string out;
  out.reserve(word.size());
  for (char ch : word) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch < 'a' || ch > 'z') return std::nullopt;
    out += ch;
  }
  return out;
}

Definition glossaryDefinition(const GlossaryEntry& entry) {
  Definition out{std::string(entry.word), PartOfSpeech::Noun, std::string(entry.text), {}};
  const auto part = std::find_if(kLookupOrder.begin(), kLookupOrder.end(),
                                 [&](PartOfSpeech pos) { return label(pos) == entry.kind; });
  if (part != kLookupOrder.end())
    out.partOfSpeech = *part;
  else
    out.kind = std::string(entry.kind);
  return out;
}

}  // namespace

std::string_view labelOf(const Definition& definition) {
  return definition.kind.empty() ? label(definition.partOfSpeech) : definition.kind;
}

WordDefinitions::WordDefinitions(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool WordDefinitions::available() { return ensureOpen(); }

std::optional<Definition> WordDefinitions::lookup(std::string_view word) {
  const auto plain = plainWord(word);
  if (!plain) return std::nullopt;
  if (const auto entry = GameGlossary(*plain)) return glossaryDefinition(*entry);
  if (!ensureOpen()) return std::nullopt;
  const auto hit = std::find_if(cache_.begin(), cache_.end(),
                                [&](const auto& entry) { return entry.first == *plain; });
  if (hit != cache_.end()) {
    std::rotate(cache_.begin(), hit, hit + 1);
    return cache_.front().second;
  }
  std::optional<Definition> found = search(*plain);
  if (cache_.size() == kCacheSize) cache_.pop_back();
  cache_.insert(cache_.begin(), {*plain, found});
  return found;
}

}  // namespace definitions
