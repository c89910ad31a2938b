#pragma once
// A tiny dictionary in the database's own format, written to a temporary folder: a licence
// header, synset lines at their true byte offsets, sorted index lines and exception lists.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "definitions/part_of_speech.h"

namespace definitions_test {

using definitions::PartOfSpeech;

class WordNetFixture {
 public:
  WordNetFixture() {
    static int made = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("cw-wordnet-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::create_directories(dir_);
    for (auto& data : data_) data = kHeader;
  }
  ~WordNetFixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

  // One synset per gloss, in sense order (the first is the most common); the first synset may
  // spell the word otherwise ("DOE" for "doe").
  void word(PartOfSpeech pos, const std::string& lemma, const std::vector<std::string>& glosses,
            const std::string& firstSpelling = "") {
    std::string& data = data_[index(pos)];
    std::vector<std::string> offsets;
    for (const std::string& gloss : glosses) {
      char offset[16];
      std::snprintf(offset, sizeof offset, "%08zu", data.size());
      offsets.push_back(offset);
      const std::string spelling =
          offsets.size() == 1 && !firstSpelling.empty() ? firstSpelling : lemma;
      data += std::string(offset) + " 05 " + kTypes[index(pos)] + " 02 " + spelling + " 0 " +
              spelling + "_too 0 000 | " + gloss + "  \n";
    }
    std::string line = lemma + " " + kTypes[index(pos)] + " " + std::to_string(glosses.size()) +
                       " 1 @ " + std::to_string(glosses.size()) + " 0";
    for (const std::string& offset : offsets) line += " " + offset;
    entries_[index(pos)][lemma] = line + "  ";
  }
  // An index line written as it stands (for damaged entries).
  void rawIndexLine(PartOfSpeech pos, const std::string& lemma, const std::string& line) {
    entries_[index(pos)][lemma] = line;
  }
  void exception(PartOfSpeech pos, const std::string& inflected, const std::string& bases) {
    exceptions_[index(pos)][inflected] = inflected + " " + bases;
  }

  void write() const {
    for (PartOfSpeech pos : definitions::kLookupOrder) {
      const std::string suffix(definitions::fileSuffix(pos));
      writeFile("data." + suffix, data_[index(pos)]);
      std::string indexText = kHeader;
      for (const auto& [lemma, line] : entries_[index(pos)]) indexText += line + "\n";
      writeFile("index." + suffix, indexText);
      std::string exceptionText;
      for (const auto& [inflected, line] : exceptions_[index(pos)]) exceptionText += line + "\n";
      writeFile(suffix + ".exc", exceptionText);
    }
  }
  void writeFile(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  static size_t index(PartOfSpeech pos) { return static_cast<size_t>(pos); }
  static constexpr std::array<const char*, 4> kTypes = {"n", "v", "a", "r"};
  static constexpr const char* kHeader =
      "  1 This software and database is being provided to you, the LICENSEE, by  \n"
      "  2 Princeton University under the following license.  \n";

  std::filesystem::path dir_;
  std::array<std::string, 4> data_;
  std::array<std::map<std::string, std::string>, 4> entries_, exceptions_;
};

}  // namespace definitions_test
