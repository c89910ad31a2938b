#include "content/level_map_manager.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "content/game_dictionary.h"
#include "content/level_json.h"
#include "content/level_validator.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/worker_pace.h"

namespace content {

const std::array<Theme, 23>& themes() {
  // Each colour tints the traced line, found cells and screens of its groups: saturated
  // enough to read against white letters, none so dark that black text vanishes on it.
  static const std::array<Theme, 23> table = {{
      {"grp_sunrise", engine::Color::hex(0xF28C38)},
      {"grp_forest", engine::Color::hex(0x3E9B4F)},
      {"grp_desert", engine::Color::hex(0xD9A441)},
      {"grp_ocean", engine::Color::hex(0x2479C2)},
      {"grp_canyon", engine::Color::hex(0xC0573A)},
      {"grp_sky", engine::Color::hex(0x4BA8E8)},
      {"grp_tropic", engine::Color::hex(0x1FB5A0)},
      {"grp_mountain", engine::Color::hex(0x6C7A99)},
      {"grp_winter", engine::Color::hex(0x5FA4C9)},
      {"grp_flora", engine::Color::hex(0xD8609A)},
      {"grp_autumn", engine::Color::hex(0xD2691E)},
      {"grp_jungle", engine::Color::hex(0x2E8B57)},
      {"grp_fields", engine::Color::hex(0x9BB83A)},
      {"grp_lakes", engine::Color::hex(0x3A8FB7)},
      {"grp_rainbow", engine::Color::hex(0x9B59D0)},
      {"grp_outback", engine::Color::hex(0xB5651D)},
      {"grp_frost", engine::Color::hex(0x7FB8D8)},
      {"grp_timber", engine::Color::hex(0x8B6B47)},
      {"grp_hills", engine::Color::hex(0x6FAF4A)},
      {"grp_mist", engine::Color::hex(0x8C9DB0)},
      {"grp_starlight", engine::Color::hex(0x4B4FB8)},
      {"grp_reflect", engine::Color::hex(0x38A3A5)},
      {"grp_beach", engine::Color::hex(0xE8B04B)},
  }};
  return table;
}

std::optional<size_t> themeIndex(std::string_view key) {
  const auto& table = themes();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].key == key) return i;
  return std::nullopt;
}

size_t loaderThreads(size_t members) {
  return std::min<size_t>({8,
                           static_cast<size_t>(engine::workerThreads(static_cast<int>(
                               std::max(1u, std::thread::hardware_concurrency())))),
                           members / 16 + 1});
}

std::optional<std::string> loadGameContent(LevelMapManager& catalogue, GameDictionary& words) {
  // The word list loads beside the catalogue: the two share nothing, and the call returns
  // only when both are done, so the game sees both loaded in the same frame. The context is
  // made here, on the main thread, before the worker reaches for it.
  engine::current();
  bool wordsLoaded = false;
  std::thread wordLoader([&words, &wordsLoaded] {
    engine::pauseInWorker();
    wordsLoaded = words.OnEnable();
  });
  const bool catalogueLoaded = catalogue.LoadLevelMap();
  wordLoader.join();
  if (!catalogueLoaded) return catalogue.lastError();
  if (!wordsLoaded) return words.lastError();
  return std::nullopt;
}

std::optional<std::string> firstTutorialFault(const LevelMapManager& catalogue) {
  const auto& groups = catalogue.lstLevelAll.lstGroup;
  if (groups.empty() || groups.front().lstMember.empty() ||
      groups.front().lstMember.front().lstLevel.empty())
    return std::string("level_map: the catalogue holds no levels");
  if (auto fault = firstTutorialFault(groups.front().lstMember.front().lstLevel.front()))
    return levelResourceName(0, 1) + ": level 1: " + *fault;
  return std::nullopt;
}

std::optional<std::string> answerMissingFromWords(const LevelMapManager& catalogue,
                                                  const GameDictionary& words) {
  // Some sixty thousand answers are looked up at every start, so the members are shared out
  // among a few threads as the loader does; the fault reported is the first in member order
  // whatever the threads do.
  const auto& groups = catalogue.lstLevelAll.lstGroup;
  std::vector<std::pair<size_t, size_t>> members;  // (group, member position)
  for (size_t g = 0; g < groups.size(); ++g) {
    if (catalogue.IsEndless(static_cast<int>(g))) continue;  // made from the list itself
    for (size_t m = 0; m < groups[g].lstMember.size(); ++m) members.push_back({g, m});
  }
  std::vector<std::optional<std::string>> faults(members.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < members.size();) {
      const auto [g, m] = members[i];
      const auto& levels = groups[g].lstMember[m].lstLevel;
      for (size_t k = 0; k < levels.size() && !faults[i]; ++k)
        for (const auto& entry : levels[k].e) {
          const auto parts = InfoWord::ParseParts(entry);
          if (!parts || words.CheckWord(parts->word, 0)) continue;
          faults[i] = "ospd: lacks " + std::string(parts->word) + ", an answer of " +
                      levelResourceName(static_cast<int>(g), static_cast<int>(m + 1)) + " level " +
                      std::to_string(k + 1) + " (a truncated or different list)";
          break;
        }
    }
  };
  const size_t threads = loaderThreads(members.size());
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (auto& helper : helpers) helper.join();
  for (auto& fault : faults)
    if (fault) return std::move(fault);
  return std::nullopt;
}

}  // namespace content

LevelMapManager* LevelMapManager::Ins = nullptr;

LevelMapManager::LevelMapManager() { Ins = this; }

LevelMapManager::~LevelMapManager() {
  if (Ins == this) Ins = nullptr;
}

void LevelMapManager::clearTree() {
  lstGroupLv.clear();
  lstLevelAll.lstGroup.clear();
  BGThumbnailData = ThumbnailData{};
  endless_.reset();
  endlessGroup_ = -1;
}

bool LevelMapManager::LoadLevelMap() {
  clearTree();
  error_.clear();
  const auto& resources = engine::current().resources;
  simdjson::dom::parser parser;
  if (resources.exists("bg_thumbnail")) {
    if (auto fault = content::readThumbnails(resources, "bg_thumbnail", parser, BGThumbnailData)) {
      error_ = *fault;
      clearTree();
      return false;
    }
  } else {
    engine::log::warning("bg_thumbnail: missing resource; members have no thumbnails");
  }
  if (auto fault = content::readCatalogue(resources, "level_map", parser, lstGroupLv)) {
    error_ = *fault;
    clearTree();
    return false;
  }
  if (!LoadAllLevelData()) return false;
  AddEndlessGroup();
  return true;
}

bool LevelMapManager::LoadAllLevelData() {
  // Member files are independent, so a few threads parse them side by side, each with its own
  // parser, into slots fixed by member position; the tree and the first fault reported (in
  // member order) are the same whatever the threads do.
  const auto& resources = engine::current().resources;
  std::vector<std::pair<size_t, size_t>> members;  // (group, member position)
  for (size_t g = 0; g < lstGroupLv.size(); ++g)
    for (size_t k = 0; k < lstGroupLv[g].lstMember.size(); ++k) members.push_back({g, k});
  if (members.empty()) {
    error_ = "level_map: the catalogue holds no levels";
    clearTree();
    return false;
  }
  std::vector<Member> read(members.size());
  std::vector<std::optional<std::string>> faults(members.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    engine::pauseInWorker();
    simdjson::dom::parser parser;
    for (size_t i; (i = next.fetch_add(1)) < members.size();) {
      const auto [g, k] = members[i];
      const std::string name =
          content::levelResourceName(static_cast<int>(g), static_cast<int>(k + 1));
      faults[i] = content::readLevelFile(resources, name, parser, read[i].lstLevel);
      // The same checks as levelcheck: a level the player could never finish stops the start.
      if (!faults[i]) {
        if (auto fault = content::firstLevelFault(read[i].lstLevel))
          faults[i] = name + ": " + *fault;
      }
    }
  };
  const size_t threads = content::loaderThreads(members.size());
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (auto& helper : helpers) helper.join();
  for (const auto& fault : faults) {
    if (!fault) continue;
    error_ = *fault;
    clearTree();
    return false;
  }
  MapInfo all;
  all.lstGroup.resize(lstGroupLv.size());
  for (size_t i = 0; i < members.size(); ++i)
    all.lstGroup[members[i].first].lstMember.push_back(std::move(read[i]));
  lstLevelAll = std::move(all);
  return true;
}

engine::Color LevelMapManager::GetColor(std::string_view key) const {
  auto index = content::themeIndex(key);
  return index ? content::themes()[*index].color : engine::Color::clear();
}

std::string LevelMapManager::GetMat(std::string_view key) const {
  auto index = content::themeIndex(key).value_or(0);
  return "mat_" + std::string(content::themes()[index].key.substr(4));
}

std::string LevelMapManager::GetSprites(std::string_view key) const {
  auto index = content::themeIndex(key).value_or(0);
  return "img_" + std::string(content::themes()[index].key.substr(4));
}
