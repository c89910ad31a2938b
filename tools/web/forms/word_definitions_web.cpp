// The web build's word definitions: the compact list `make web` makes from WordNet for the
// game's words (tools/deflist), served beside the page as definitions.txt, in place of the
// database the desktop reads. The first screen does not wait for it: the page fetches it a few
// seconds after the player's first gesture, when it is idle, or at the first lookup, whichever
// comes first; a lookup before it has arrived finds no definition, and later lookups open it.
// The game's own glossary answers first, as on the desktop.

#include "definitions/word_definitions.h"
#include "engine/log.h"
#include "engine/web/background_fetch.h"

namespace definitions {
namespace {

constexpr const char* kWebListFile = "/assets/web/definitions.txt";
constexpr const char* kWebListUrl = "definitions.txt";

// Set up before main: the page starts listening for the first gesture at once.
[[maybe_unused]] const bool g_definitionsPrefetched = [] {
  engine::fetchIntoFileAfterFirstGesture(kWebListUrl, kWebListFile);
  return true;
}();

// "word lemma<TAB>part<TAB>kind<TAB>text"; nullopt for a line not of that shape.
std::optional<Definition> parseListLine(std::string_view line) {
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(space + 1);
  std::string_view fields[4];
  for (int i = 0; i < 3; ++i) {
    const size_t tab = rest.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields[i] = rest.substr(0, tab);
    rest = rest.substr(tab + 1);
  }
  fields[3] = rest;
  if (fields[1].size() != 1 || fields[1][0] < '0' ||
      fields[1][0] >= '0' + static_cast<int>(kLookupOrder.size()) || fields[3].empty())
    return std::nullopt;
  return Definition{std::string(fields[0]), static_cast<PartOfSpeech>(fields[1][0] - '0'),
                    std::string(fields[3]), std::string(fields[2])};
}

}  // namespace

// The list lives in the noun slot's index; the other files stay closed.
bool WordDefinitions::ensureOpen() {
  if (state_ == State::Open) return true;
  if (parts_[0].index.open(kWebListFile)) {
    state_ = State::Open;
    return true;
  }
  engine::fetchIntoFile(kWebListUrl, kWebListFile);
  return false;
}

std::optional<Definition> WordDefinitions::search(const std::string& word) {
  const std::optional<std::string> line = parts_[0].index.find(word);
  if (!line) return std::nullopt;
  std::optional<Definition> found = parseListLine(*line);
  if (!found && !damageReported_) {
    damageReported_ = true;
    engine::log::warning("word definitions: the line of \"" + word + "\" in " + kWebListFile +
                         " is damaged; such words go without a definition");
  }
  return found;
}

}  // namespace definitions
