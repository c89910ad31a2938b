/*
 * Writes a generated catalogue to disk as JSON: one level file per set, a map of the groups and
 * their sets, a list of picture names and one file per calendar day. Campaign levels are consumed
 * in order by a single running number across all groups and sets, so the sizes in memberSizes must
 * not add up to more than the campaign holds. The first failed write ends the run with its
 * message, and files written before it stay.
 */
#include "content/levelgen/writer.h"

#include <fstream>
#include <set>
#include <sstream>

#include "content/level_validator.h"
#include "content/levelgen/names.h"

namespace levelgen {
namespace {

// Only quotes and backslashes are escaped; other characters go out unchanged, so the text must
// hold no control characters.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool writeFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
  std::error_code ec;
  // The error code is not checked, because a directory that could not be made lets the open below
  // fail, and the write then reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Binary mode keeps line feeds as they are on every platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

// Pictures repeat once a theme's supply is used up, so several sets can share a key; the numbers
// in the keys start at 1.
std::string pictureKey(int theme, int member) {
  return std::string(kThemeNames[size_t(theme)]) + "_" +
         std::to_string(member % kPicturesPerTheme + 1);
}

}  // namespace

std::string levelLine(const std::string& key, int a, const GeneratedLevel& level) {
  std::string line = "  " + jsonString(key) + ": {\"a\": " + std::to_string(a) +
                     ", \"b\": " + jsonString(level.wheel) +
                     ", \"c\": " + std::to_string(level.cols) +
                     ", \"d\": " + std::to_string(level.rows) + ", \"e\": [";
  for (size_t i = 0; i < level.entries.size(); ++i)
    line += (i ? ", " : "") + jsonString(level.entries[i]);
  return line + "], \"f\": " + std::to_string(level.tier) + "}";
}

std::optional<std::string> writeContent(const Generated& content,
                                        const std::filesystem::path& out) {
  std::string error;
  // With an error code remove_all does not throw, and a directory that does not exist yet is no
  // error.
  std::error_code ec;
  // Stale member and daily files would make the board offer members the catalogue lacks.
  std::filesystem::remove_all(out / "levels", ec);
  std::filesystem::remove_all(out / "LevelDaily", ec);

  std::ostringstream map;
  std::set<std::string> pictures;
  map << "{\n";
  // The number of the next level, counted from 1 and never reset between groups, hence the minus
  // one when indexing the campaign.
  int global = 1;
  const auto& groups = content.memberSizes;
  for (size_t g = 0; g < groups.size(); ++g) {
    // Themes cycle every 23 groups and each full cycle moves on to the next name variant: group 25
    // has theme 2, variant 1.
    const int theme = static_cast<int>(g % 23), variant = static_cast<int>(g / 23);
    map << "  " << jsonString("grp_" + std::to_string(g)) << ": {\n"
        << "    \"a\": " << jsonString(kGroupNames[size_t(theme)][size_t(variant)]) << ",\n"
        << "    \"b\": " << jsonString(kThemeNames[size_t(theme)]) << ",\n"
        << "    \"c\": " << jsonString("grp_" + std::string(kThemeNames[size_t(theme)])) << ",\n"
        << "    \"d\": 0, \"e\": 0, \"f\": 0, \"g\": 0, \"h\": 0, \"i\": false, \"j\": 0,\n"
        << "    \"sets\": {\n";
    for (size_t k = 0; k < groups[g].size(); ++k) {
      const int size = groups[g][k];
      const std::string picture = pictureKey(theme, static_cast<int>(k));
      pictures.insert(picture);
      std::string levels = "{\n";
      for (int i = 0; i < size; ++i, ++global) {
        levels +=
            levelLine("lv_" + std::to_string(global), global, content.campaign[size_t(global - 1)]);
        levels += i + 1 < size ? ",\n" : "\n";
      }
      levels += "}\n";
      const std::string name =
          "levels/base_level_group_" + std::to_string(g) + "_" + std::to_string(k + 1) + ".json";
      if (!writeFile(out / name, levels, error)) return error;
      // By now global has moved past this set, so its range is worked out backwards: a first set
      // of 5 levels leaves global at 6, giving "aa" 1 and "bb" 5.
      map << "      " << jsonString("set_" + std::to_string(k + 1))
          << ": {\"a\": " << jsonString(kMemberNames[size_t(theme)][k % 6])
          << ", \"aa\": " << (global - size) << ", \"bb\": " << (global - 1)
          << ", \"d\": " << jsonString(picture + ".jpg")
          << ", \"dd\": 0, \"e\": 0, \"h\": \"\", \"j\": 0, \"l\": 0, \"lc\": " << size
          << ", \"m\": 0, \"o\": 0, \"r\": 0, \"t\": 0, \"u\": 0, \"v\": 0, \"y\": 0, \"w\": 0,"
          << " \"z\": 0}" << (k + 1 < groups[g].size() ? ",\n" : "\n");
    }
    map << "    }\n  }" << (g + 1 < groups.size() ? ",\n" : "\n");
  }
  map << "}\n";
  // Written after the level files, so an existing map is replaced only once all of those were
  // written.
  if (!writeFile(out / "level_map.json", map.str(), error)) return error;

  std::string thumbs = "{\n  \"thumbnails\": [\n";
  size_t i = 0;
  // The set yields each picture once, in text order, so a name ending in "_10" precedes one ending
  // in "_2".
  for (const auto& p : pictures)
    thumbs += "    " + jsonString(p) + (++i < pictures.size() ? ",\n" : "\n");
  thumbs += "  ]\n}\n";
  if (!writeFile(out / "bg_thumbnail.json", thumbs, error)) return error;

  // Runs on across the months, so February 1 takes daily[31] and gets "a" 32. The daily list needs
  // a level for each day the loops visit.
  size_t day = 0;
  for (int month = 1; month <= 12; ++month) {
    // Before "::" the name content means the namespace, although the parameter hides it elsewhere
    // in this function.
    for (int d = 1; d <= content::daysInMonth(month); ++d, ++day) {
      const std::string key = "daily_" + std::to_string(month) + "_" + std::to_string(d);
      const std::string text =
          "{\n" + levelLine(key, static_cast<int>(day + 1), content.daily[day]) + "\n}\n";
      const std::string name =
          "LevelDaily/" + std::to_string(month) + "/daily_group_" + std::to_string(d) + ".json";
      if (!writeFile(out / name, text, error)) return error;
    }
  }
  return std::nullopt;
}

}  // namespace levelgen
