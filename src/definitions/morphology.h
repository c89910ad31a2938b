#pragma once
// Base forms by rule: the inflectional endings each part of speech may carry, stripped or
// replaced ("boxes" -> "box", "hoping" -> "hope", "bigger" -> nothing, as "bigg" is no word).
// Irregular forms ("ran" -> "run") come from the exception lists instead.
#include <string>
#include <string_view>
#include <vector>

#include "definitions/part_of_speech.h"

namespace definitions {

// Every candidate base form of a lower-case `word` by the rules of `pos`, in rule order,
// without duplicates and without `word` itself. Candidates may not be words at all; the
// caller keeps those the index knows.
std::vector<std::string> ruleBaseForms(std::string_view word, PartOfSpeech pos);

}  // namespace definitions
