#pragma once
// The lines of the dictionary's files, taken apart. Each reader checks the shape it expects
// and answers nullopt (or nothing) for a line that does not have it.
//   index.<pos>: "lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offset..."
//   data.<pos>:  "offset lex_filenum ss_type w_cnt word lex_id ... | gloss"
//   <pos>.exc:   "inflected base [base...]"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace definitions {

// The byte offsets of the lemma's senses in the data file, most common first; empty when the
// line is not an index line.
std::vector<std::uint64_t> senseOffsets(std::string_view indexLine);

struct Synset {
  std::vector<std::string> words;  // as written: "dog", "Canis_familiaris", "DOE"
  std::string gloss;
};
// The synset line that must start at `offset`; nullopt when the line is not that synset's
// (a stale offset into another file), is cut short or has no gloss.
std::optional<Synset> synsetAt(std::string_view dataLine, std::uint64_t offset);
// The base forms an exception line lists for its inflected form.
std::vector<std::string> exceptionBases(std::string_view exceptionLine);

}  // namespace definitions
