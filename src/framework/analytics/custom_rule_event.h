#pragma once
// One rule that turns a tracked event into an attribution event, as the remote configuration
// delivers it ("af_custom_event_v2": a JSON array of objects with the text fields eventName,
// paramName, paramValue, comparisonMethod and attributionEventName). A rule with no paramName
// fires on every occurrence of its event; with a paramName but no paramValue it fires when the
// event carries that parameter; otherwise the parameter's value, taken as text, is compared:
// "=" with any of the ';'-separated texts, the others as whole numbers (">", "<", ">=", "<="
// against any value, "><" strictly inside two values, "<>" strictly outside them).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/analytics/event_params.h"

enum class eCompareType {
  None = 0,
  Equal = 1,
  More = 2,
  Less = 3,
  Equal_More = 4,
  Equal_Less = 5,
  Inside = 6,
  Outside = 7
};

class CustomRuleEvent {
 public:
  std::string eventName;
  std::string paramName;
  std::string paramValue;
  std::string comparisonMethod;
  std::string attributionEventName;
  eCompareType compareType = eCompareType::None;
  std::vector<int64_t> intValueList;
  std::vector<std::string> stringValueList;
  // The matching operation Build chose.
  std::string (CustomRuleEvent::*callbackMethod)(const EventParams* params) const = nullptr;

  // Prepares the rule; false (with the reason in `why`) when it cannot work and must be dropped.
  bool Build(std::string* why = nullptr);
  // The attribution event to send for this occurrence, or "" for none.
  std::string Process(const EventParams* params) const;

 private:
  std::string ProcessName(const EventParams* params) const;
  std::string ProcessHasParam(const EventParams* params) const;
  std::string ProcessEvent(const EventParams* params) const;
};

using CustomRuleTable = std::map<std::string, std::vector<CustomRuleEvent>>;

// Reads the rule text. An empty text gives an empty table; a text that is not a JSON array of
// objects gives an empty table and `fault` says why; rules that fail Build are left out and
// each is named in `dropped`.
CustomRuleTable ParseCustomRules(const std::string& text, std::string* fault,
                                 std::vector<std::string>* dropped);
