/*
 * Keeps a running tally of recorded events and words it as a short report. filesIn lists a
 * folder's logs, addFile parses one line by line, add sorts each event by name into the counters,
 * and lines turns those into text. The counters add up over calls, so one object can take in
 * several files, in any order. An event whose name add does not know still counts towards the
 * total, the sessions and the time span.
 */
#include "event_summary.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace {

// Returns the first match as a pointer into e, so it must not outlive the record; null when the
// key is absent.
const sdk::EventValue* find(const sdk::EventRecord& e, const std::string& key) {
  for (const auto& [k, v] : e.params)
    if (k == key) return &v;
  return nullptr;
}

// Reads a parameter whatever type it was recorded with: 12.9 and "12" both become 12. A missing
// key or text that is not a number gives 0, so a sum carries on instead of failing.
int64_t number(const sdk::EventRecord& e, const std::string& key) {
  const auto* v = find(e, key);
  if (!v) return 0;
  if (const auto* i = std::get_if<int64_t>(v)) return *i;
  if (const auto* d = std::get_if<double>(v)) return static_cast<int64_t>(*d);
  try {
    return std::stoll(std::get<std::string>(*v));
  } catch (...) {
    return 0;
  }
}

// A missing key gives empty text; a double is written with six decimals, 2.5 as "2.500000".
std::string text(const sdk::EventRecord& e, const std::string& key) {
  const auto* v = find(e, key);
  if (!v) return {};
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  if (const auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
  return std::to_string(std::get<double>(*v));
}

std::string lower(std::string s) {
  // tolower needs a value in the range of unsigned char, and a plain char can be negative.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "ADS_REWARD_INTERSTITIAL_IMPRESSION" with the suffix "_IMPRESSION" -> "reward_interstitial".
bool adKind(const std::string& name, const std::string& suffix, std::string& kind) {
  if (!name.starts_with("ADS_") || !name.ends_with(suffix)) return false;
  kind = lower(name.substr(4, name.size() - 4 - suffix.size()));
  return !kind.empty();
}

// Prints fixed names in a fixed order, with 0 for one never counted; other names in the map are
// not reported.
std::string boosters(const std::map<std::string, int64_t>& counts) {
  std::string out;
  for (const char* name : {"hint", "rocket", "bullseye"}) {
    auto it = counts.find(name);
    out += (out.empty() ? "" : ", ") + std::string(name) + " " +
           std::to_string(it == counts.end() ? 0 : it->second);
  }
  return out;
}

std::string kinds(const std::map<std::string, int64_t>& counts) {
  if (counts.empty()) return "none";
  std::string out;
  for (const auto& [kind, n] : counts)
    out += (out.empty() ? "" : ", ") + kind + " " + std::to_string(n);
  return out;
}

}  // namespace

void EventSummary::add(const sdk::EventRecord& e) {
  ++events;
  sessions.insert(e.session);
  const std::string time = sdk::isoTime(e.time);
  // Times are compared as text, which relies on isoTime writing the largest unit first at a fixed
  // width. Events need not arrive in time order.
  if (firstTime.empty() || time < firstTime) firstTime = time;
  if (lastTime.empty() || time > lastTime) lastTime = time;
  const std::string& n = e.name;
  std::string kind;
  if (n == "PLAY") {
    ++levelsStarted;
    // Without this check an event lacking level_show would be entered as level 0.
    if (find(e, "level_show")) shownLevels.insert(number(e, "level_show"));
  } else if (n == "END" || n == "DAILY_END") {
    (n == "END" ? levelsFinished : dailyFinished) += 1;
    words += number(e, "word_bonus");
    coinsIn += number(e, "reward_money");
    // A use_money of -50 adds 50 to coinsOut.
    coinsOut -= number(e, "use_money");  // spending is counted as a negative value
    if (n == "DAILY_END") {
      for (const char* b : {"hint", "rocket", "bullseye"})
        dailyBoosters[b] += number(e, std::string("use_booster_") + b);
    }
  } else if (n == "DAILY_PUZZLE") {
    ++dailyStarted;
  } else if (n == "USE_BOOSTER") {
    ++levelBoosters[text(e, "type")];
  } else if (n == "earn_virtual_currency") {
    coinsIn += number(e, "value");
  } else if (n == "spend_virtual_currency") {
    coinsOut += number(e, "value");
  } else if (adKind(n, "_IMPRESSION", kind)) {
    ++adsShown[kind];
  } else if (adKind(n, "_CLICK", kind)) {
    ++adsClicked[kind];
  }
}

bool EventSummary::addFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // Counted once the file opens, even if it turns out to hold no events.
  ++files;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (auto event = sdk::parseJsonLine(line))
      add(*event);
    else
      ++unreadable;
  }
  return true;
}

std::vector<std::filesystem::path> EventSummary::filesIn(const std::filesystem::path& folder) {
  // events.jsonl, events.1.jsonl, events.2.jsonl ...: the higher the number, the older.
  std::vector<std::pair<int, std::filesystem::path>> found;
  std::error_code ec;
  // With ec given, a folder that cannot be opened yields no entries, and so an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Tested first because this name also passes the prefix and suffix checks below, where the two
    // would share a dot and the length 12 - 7 - 6 would fall below zero.
    if (name == "events.jsonl") {
      found.emplace_back(0, entry.path());
    } else if (name.starts_with("events.") && name.ends_with(".jsonl")) {
      const std::string middle = name.substr(7, name.size() - 7 - 6);
      // At most five digits keeps stoi in range. "events.12.jsonl" gives 12, while
      // "events.old.jsonl" is skipped.
      if (!middle.empty() && std::all_of(middle.begin(), middle.end(), ::isdigit) &&
          middle.size() < 6)
        found.emplace_back(std::stoi(middle), entry.path());
    }
  }
  // Descending, so the live file, numbered 0, comes last.
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::filesystem::path> files;
  for (auto& [n, path] : found) files.push_back(std::move(path));
  return files;
}

std::vector<std::string> EventSummary::lines() const {
  std::vector<std::string> out;
  std::string span = events ? ", " + firstTime + " to " + lastTime : "";
  out.push_back("events: " + std::to_string(events) + " in " + std::to_string(files) + " files, " +
                std::to_string(sessions.size()) + " sessions" + span);
  std::string shown;
  // The set is sorted, so its two ends are the lowest and highest level.
  if (!shownLevels.empty())
    shown = " (shown levels " + std::to_string(*shownLevels.begin()) + " to " +
            std::to_string(*shownLevels.rbegin()) + ")";
  out.push_back("levels: " + std::to_string(levelsStarted) + " started, " +
                std::to_string(levelsFinished) + " finished" + shown);
  out.push_back("daily puzzles: " + std::to_string(dailyStarted) + " started, " +
                std::to_string(dailyFinished) + " finished");
  out.push_back("words: " + std::to_string(words));
  out.push_back("boosters in levels: " + boosters(levelBoosters));
  out.push_back("boosters in daily puzzles: " + boosters(dailyBoosters));
  out.push_back("coins: " + std::to_string(coinsIn) + " in, " + std::to_string(coinsOut) + " out");
  out.push_back("ads shown: " + kinds(adsShown));
  out.push_back("ads clicked: " + kinds(adsClicked));
  if (unreadable) out.push_back("unreadable lines: " + std::to_string(unreadable));
  return out;
}
