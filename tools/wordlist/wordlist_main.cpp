// Builds the game's word list: every pure a-z word of two or more letters in the SCOWL lists
// up to size 70 (English, American, British and variant spellings), upper case, one per line,
// without the hard-blocked words. --answers also writes the words that may be answers (3-7
// letters up to size 35, none the blocklist keeps out) as "word tier" lines, for the levels the
// game makes past its catalogue. --report prints the words the blocklist keeps out of the
// list or out of the answers, which is how the blocklist is reviewed.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/blocklist.h"
#include "content/word_source.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: wordlist --scowl DIR --blocklist FILE --out FILE [--answers FILE] "
               "[--report]\n");
  return 2;
}

// Written beside the target and renamed, so an interrupted build never leaves half a list.
bool writeList(const std::string& out, const std::string& text) {
  std::filesystem::path target(out), temp = target;
  temp += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file.write(text.data(), static_cast<std::streamsize>(text.size()))) {
      std::fprintf(stderr, "wordlist: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::fprintf(stderr, "wordlist: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scowl, blockPath, out, answersOut;
  bool report = false;
  for (int i = 1; i < argc; ++i) {
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (!std::strcmp(argv[i], "--scowl")) {
      if (!value(scowl)) return usage();
    } else if (!std::strcmp(argv[i], "--blocklist")) {
      if (!value(blockPath)) return usage();
    } else if (!std::strcmp(argv[i], "--out")) {
      if (!value(out)) return usage();
    } else if (!std::strcmp(argv[i], "--answers")) {
      if (!value(answersOut)) return usage();
    } else if (!std::strcmp(argv[i], "--report"))
      report = true;
    else
      return usage();
  }
  if (scowl.empty() || blockPath.empty() || (out.empty() && !report)) return usage();

  content::Blocklist blocklist;
  if (auto fault = blocklist.load(blockPath)) {
    std::fprintf(stderr, "wordlist: %s\n", fault->c_str());
    return 1;
  }
  std::vector<content::TieredWord> words;
  if (auto fault = content::readScowl(
          scowl, {"english-words", "american-words", "british-words", "variant_1-words"}, 70,
          words)) {
    std::fprintf(stderr, "wordlist: %s (is the scowl package installed?)\n", fault->c_str());
    return 1;
  }
  std::string text;
  size_t kept = 0;
  for (const auto& w : words) {
    if (w.word.size() < 2) continue;
    if (blocklist.isHard(w.word)) {
      if (report) std::printf("hard %s\n", w.word.c_str());
      continue;
    }
    if (report && blocklist.isBlocked(w.word)) std::printf("soft %s\n", w.word.c_str());
    std::string upper = w.word;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += upper;
    text += '\n';
    ++kept;
  }
  if (out.empty()) return 0;
  if (!writeList(out, text)) return 1;
  if (!answersOut.empty()) {
    std::vector<content::TieredWord> answers;
    if (auto fault = content::readScowl(scowl, {"english-words", "american-words"}, 35, answers)) {
      std::fprintf(stderr, "wordlist: %s\n", fault->c_str());
      return 1;
    }
    std::string lines;
    for (const auto& w : answers)
      if (w.word.size() >= 3 && w.word.size() <= 7 && !blocklist.isBlocked(w.word))
        lines += w.word + " " + std::to_string(w.tier) + "\n";
    if (!writeList(answersOut, lines)) return 1;
  }
  std::printf("wordlist: %zu words -> %s\n", kept, out.c_str());
  return 0;
}
