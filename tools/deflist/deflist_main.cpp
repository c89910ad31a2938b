// Builds the web page's compact list of word definitions: every answer word and every word of
// the game's list up to the longest answer's length, looked up in the WordNet database as the
// desktop game looks it up (the game's own glossary first), one "word lemma<TAB>part<TAB>kind
// <TAB>text" line per word that has a definition, sorted by word. `part` is the number of the
// part of speech (definitions/part_of_speech.h), `kind` the game's own label or empty. The
// page reads the list instead of the database, which is too large to send.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "definitions/word_definitions.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: deflist --wordnet DIR --answers FILE --words FILE --out FILE\n");
  return 2;
}

// The first field of each line, lower-cased; words of other than the letters a-z are skipped.
bool readWords(const std::string& file, std::set<std::string>& words, size_t& longest,
               size_t maxLength) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string word;
    fields >> word;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word.empty() || word.size() > maxLength ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
      continue;
    words.insert(word);
    longest = std::max(longest, word.size());
  }
  return true;
}

// Tabs and line ends would break the line's fields: they become spaces.
std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string wordnet, answers, words, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string* into = !std::strcmp(argv[i], "--wordnet")   ? &wordnet
                        : !std::strcmp(argv[i], "--answers") ? &answers
                        : !std::strcmp(argv[i], "--words")   ? &words
                        : !std::strcmp(argv[i], "--out")     ? &out
                                                             : nullptr;
    if (!into) return usage();
    *into = argv[i + 1];
  }
  if (wordnet.empty() || answers.empty() || words.empty() || out.empty() || argc % 2 == 0)
    return usage();

  std::set<std::string> wanted;
  size_t longest = 0;
  if (!readWords(answers, wanted, longest, definitions::WordDefinitions::kLongestWord)) {
    std::fprintf(stderr, "deflist: cannot read %s\n", answers.c_str());
    return 1;
  }
  size_t ignored = 0;
  if (!readWords(words, wanted, ignored, longest)) {
    std::fprintf(stderr, "deflist: cannot read %s\n", words.c_str());
    return 1;
  }
  definitions::WordDefinitions dictionary(wordnet);
  if (!dictionary.available()) {
    std::fprintf(stderr, "deflist: no WordNet database in %s\n", wordnet.c_str());
    return 1;
  }
  std::string text;
  for (const std::string& word : wanted) {
    const auto found = dictionary.lookup(word);
    if (!found) continue;
    text += word + " " + oneLine(found->lemma) + "\t" +
            std::to_string(static_cast<int>(found->partOfSpeech)) + "\t" + oneLine(found->kind) +
            "\t" + oneLine(found->text) + "\n";
  }
  // Written beside the target and renamed, so an interrupted build never leaves half a list.
  const std::filesystem::path target(out);
  std::filesystem::path temp = target;
  temp += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size()))) {
      std::fprintf(stderr, "deflist: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::fprintf(stderr, "deflist: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
