/*
 * Turns rule text into a table keyed by event name and decides, for one occurrence of an event,
 * which attribution event it yields. ParseCustomRules fills the text fields of each rule and calls
 * Build, which validates them, prepares the value lists and picks one of three matching methods.
 * Process then only calls the chosen method, so no rule text is parsed while events are tracked.
 * An empty string means "send nothing" throughout.
 */
#include "framework/analytics/custom_rule_event.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace {

using Json = nlohmann::json;

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Accepts a number only if it fills the whole trimmed text: " +12 " gives 12, while "2.5", "12x",
// an empty text or a value beyond 64 bits gives nullopt. The plus sign is removed by hand because
// from_chars does not take one.
std::optional<int64_t> parseWhole(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<eCompareType> compareTypeOf(std::string_view method) {
  static const std::pair<std::string_view, eCompareType> kMethods[] = {
      {"=", eCompareType::Equal},       {">", eCompareType::More},
      {"<", eCompareType::Less},        {">=", eCompareType::Equal_More},
      {"<=", eCompareType::Equal_Less}, {"><", eCompareType::Inside},
      {"<>", eCompareType::Outside}};
  for (const auto& [text, type] : kMethods)
    if (text == method) return type;
  return std::nullopt;
}

// A missing field and one that is not text both read as "", so a paramValue written as the JSON
// number 5 counts as absent and the rule tests only for the parameter's presence.
std::string textField(const Json& rule, const char* key) {
  auto it = rule.find(key);
  return it != rule.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The order of the checks decides the kind of rule: without paramName the other comparison fields
// are ignored, and without paramValue the comparisonMethod is not even looked at. callbackMethod
// is set only on success, so a new rule that fails here yields nothing from Process.
bool CustomRuleEvent::Build(std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (eventName.empty()) return fail("no eventName");
  if (attributionEventName.empty()) return fail("no attributionEventName");
  if (paramName.empty()) {
    callbackMethod = &CustomRuleEvent::ProcessName;
    return true;
  }
  if (paramValue.empty()) {
    callbackMethod = &CustomRuleEvent::ProcessHasParam;
    return true;
  }
  const auto type = compareTypeOf(comparisonMethod);
  if (!type) return fail("unknown comparisonMethod \"" + comparisonMethod + "\"");
  compareType = *type;
  // Cleared so that building the same rule again does not append to the old values.
  stringValueList.clear();
  intValueList.clear();
  std::string_view rest = paramValue;
  // Splits at ';' and skips blank pieces: "5; ;10" gives "5" and "10". The last piece has no
  // separator after it, so the loop ends there.
  for (;;) {
    const size_t cut = rest.find(';');
    const std::string_view piece = trim(rest.substr(0, cut));
    if (!piece.empty()) stringValueList.emplace_back(piece);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (stringValueList.empty()) return fail("no values in paramValue");
  // "=" compares texts, so its values need not be numbers; for the other methods one bad value
  // rejects the whole rule.
  if (compareType != eCompareType::Equal) {
    for (const auto& text : stringValueList) {
      const auto value = parseWhole(text);
      if (!value) return fail("\"" + text + "\" is not a whole number");
      intValueList.push_back(*value);
    }
    if (compareType == eCompareType::Inside || compareType == eCompareType::Outside) {
      if (intValueList.size() != 2) return fail("\"" + comparisonMethod + "\" needs two values");
      // Sorting lets the bounds be written in either order, "10;5" as well as "5;10". ProcessEvent
      // relies on exactly two values with the smaller one first.
      std::sort(intValueList.begin(), intValueList.end());
    }
  }
  callbackMethod = &CustomRuleEvent::ProcessEvent;
  return true;
}

std::string CustomRuleEvent::Process(const EventParams* params) const {
  return callbackMethod ? (this->*callbackMethod)(params) : std::string();
}

std::string CustomRuleEvent::ProcessName(const EventParams*) const { return attributionEventName; }

std::string CustomRuleEvent::ProcessHasParam(const EventParams* params) const {
  return params && params->find(paramName) ? attributionEventName : std::string();
}

// Compares the parameter's text form, so the kind of value the caller passed matters only through
// AnalyticsText: the whole number 11 and the floating 11.0 both become "11". A missing parameter
// never matches.
std::string CustomRuleEvent::ProcessEvent(const EventParams* params) const {
  const AnalyticsValue* entry = params ? params->find(paramName) : nullptr;
  if (!entry) return {};
  const std::string text = AnalyticsText(*entry);
  if (compareType == eCompareType::Equal) {
    const bool any =
        std::find(stringValueList.begin(), stringValueList.end(), text) != stringValueList.end();
    return any ? attributionEventName : std::string();
  }
  // A value that is not a whole number, such as "2.5" or "True", matches no numeric rule, not even
  // "<>".
  const auto parsed = parseWhole(text);
  if (!parsed) return {};
  const int64_t v = *parsed;
  // One matching value is enough. With ">" and "10;20", 15 matches because it exceeds 10, so in
  // effect the smallest listed value decides; for "<" it is the largest.
  auto anyValue = [this](auto test) {
    return std::any_of(intValueList.begin(), intValueList.end(), test);
  };
  bool match = false;
  switch (compareType) {
    case eCompareType::More:
      match = anyValue([v](int64_t x) { return v > x; });
      break;
    case eCompareType::Less:
      match = anyValue([v](int64_t x) { return v < x; });
      break;
    case eCompareType::Equal_More:
      match = anyValue([v](int64_t x) { return v >= x; });
      break;
    case eCompareType::Equal_Less:
      match = anyValue([v](int64_t x) { return v <= x; });
      break;
    case eCompareType::Inside:
      // Both range tests leave out the bounds: with 5 and 10, 7 is inside and 11 is outside, but 5
      // and 10 themselves satisfy neither.
      match = intValueList[0] < v && v < intValueList[1];
      break;
    case eCompareType::Outside:
      match = v < intValueList[0] || v > intValueList[1];
      break;
    case eCompareType::None:
    case eCompareType::Equal:
      break;
  }
  return match ? attributionEventName : std::string();
}

CustomRuleTable ParseCustomRules(const std::string& text, std::string* fault,
                                 std::vector<std::string>* dropped) {
  CustomRuleTable table;
  if (text.empty()) return table;
  // With exceptions off, malformed text comes back as a discarded value, which the next test
  // catches.
  const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_array()) {
    if (fault) *fault = "not a JSON array";
    return table;
  }
  // Every entry is checked before any rule is built, so a single entry that is not an object
  // empties the whole table, whereas a faulty rule object costs only itself.
  for (const auto& entry : doc) {
    if (!entry.is_object()) {
      if (fault) *fault = "not a JSON array of rule objects";
      return {};
    }
  }
  for (size_t i = 0; i < doc.size(); ++i) {
    const Json& entry = doc[i];
    CustomRuleEvent rule;
    rule.eventName = textField(entry, "eventName");
    rule.paramName = textField(entry, "paramName");
    rule.paramValue = textField(entry, "paramValue");
    rule.comparisonMethod = textField(entry, "comparisonMethod");
    rule.attributionEventName = textField(entry, "attributionEventName");
    std::string why;
    if (rule.Build(&why)) {
      table[rule.eventName].push_back(std::move(rule));
    } else if (dropped) {
      // Rules are numbered from 1 in the message, so the first entry of the array is "rule 1".
      dropped->push_back("rule " + std::to_string(i + 1) + ": " + why);
    }
  }
  return table;
}
