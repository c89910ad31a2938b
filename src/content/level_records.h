#pragma once
// The records of the level catalogue, exactly as the JSON files name them. Fields that nothing
// reads are still declared so a file round-trips and carries them; every field defaults to
// zero, false or empty, which is what a file that leaves it out gets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One pack of levels inside a group.
struct LevelMember {
  std::string a;                // display name
  int32_t aa = 0, bb = 0;       // carried, not read (shipped: first and last shown level number)
  std::string d;                // picture file name, "<key>.jpg"
  int32_t dd = 0;               // carried, not read
  float e = 0;                  // carried, not read
  std::string h;                // carried, not read
  int32_t j = 0, l = 0;         // carried, not read
  int32_t lc = 0;               // number of levels; equals the records in the member's level file
  int32_t m = 0, o = 0, r = 0;  // carried, not read
  float t = 0;                  // carried, not read
  int32_t u = 0, v = 0;         // carried, not read
  float y = 0;                  // carried, not read
  int32_t w = 0, z = 0;         // carried, not read
};

// One group (a theme) of the catalogue.
struct GroupLevel {
  std::string a;                       // display name
  std::string b;                       // carried, not read (shipped: the theme key without "grp_")
  std::string c;                       // theme key, e.g. "grp_forest"
  float d = 0;                         // carried, not read
  int32_t e = 0, f = 0, g = 0, h = 0;  // carried, not read
  bool i = false;                      // carried, not read
  float j = 0;                         // carried, not read
  std::string sets;  // shares its name with the member map in the file; never filled from it
  std::vector<LevelMember> lstMember;  // built from the "sets" object
};

// One puzzle.
struct Level {
  int32_t a = 0;               // carried, not read (shipped: the shown level number)
  std::string b;               // wheel letters, in wheel order
  int32_t c = 0;               // grid columns
  int32_t d = 0;               // grid rows
  std::vector<std::string> e;  // answers, "x,y,DIR,WORD"
  int32_t f = 0;               // carried, not read
};

// One answer of a level, parsed from its "x,y,DIR,WORD" entry when the grid is laid out.
struct InfoWord {
  int32_t x = 0;
  int32_t y = 0;
  std::string direct;  // "H", "V", "HB" or "VB"
  std::string word;
  bool isCheck = false;

  // Parses one answer entry; nullopt unless it is exactly four comma-separated parts with
  // decimal coordinates, a known direction and a non-empty word.
  static std::optional<InfoWord> Parse(std::string_view entry);
  // The same parse without copying: the parts point into `entry`.
  struct Parts {
    int32_t x = 0, y = 0;
    std::string_view direct, word;
    bool vertical() const { return direct == "V" || direct == "VB"; }
  };
  static std::optional<Parts> ParseParts(std::string_view entry);
  bool IsVertical() const { return direct == "V" || direct == "VB"; }
  bool IsCoin() const { return direct == "HB" || direct == "VB"; }
};

struct Member {
  std::vector<Level> lstLevel;
};

struct Group {
  std::vector<Member> lstMember;
};

struct MapInfo {
  std::vector<Group> lstGroup;
};

// The member picture set: every picture key, and the same keys by name.
struct ThumbnailData {
  std::vector<std::string> thumbnails;
  std::unordered_map<std::string, std::string> Data;

  // Enters every picture of `thumbnails` under its own name.
  void Build();
};
