/*
 * Maps JSON text onto the group, member, level and thumbnail records. The read functions load a
 * resource and pass its text to the matching parse function, which builds a local result through
 * the record readers and moves it to the caller's output only once the whole document has been
 * read. Shape and types are checked here, but not whether a level can be played; callers run
 * firstLevelFault for that.
 */
#include "content/level_json.h"

#include "content/json_reader.h"
#include "engine/resources.h"

namespace content {
namespace {

using json::Object;
using json::readBool;
using json::readFloat;
using json::readInt32;
using json::readString;
using json::Value;

// Throws without naming the place, because the enclosing walk adds the key in front, as in "lv_3:
// is not a JSON object".
Object asObject(Value value) {
  Object object;
  if (value.get(object)) throw json::ReadError{"is not a JSON object"};
  return object;
}

// Only a, d and lc are read strictly. {"lc": "5"} fails the whole file, while {"aa": "5"} leaves
// aa at its default, so moving a field from keep to read makes files that loaded before fail.
LevelMember readMember(Object record) {
  LevelMember m;
  json::forEachField(record, [&m](std::string_view k, Value v) {
    if (k == "a")
      m.a = readString(v);
    else if (k == "aa")
      json::keepInt32(v, m.aa);
    else if (k == "bb")
      json::keepInt32(v, m.bb);
    else if (k == "d")
      m.d = readString(v);
    else if (k == "dd")
      json::keepInt32(v, m.dd);
    else if (k == "e")
      json::keepFloat(v, m.e);
    else if (k == "h")
      json::keepString(v, m.h);
    else if (k == "j")
      json::keepInt32(v, m.j);
    else if (k == "l")
      json::keepInt32(v, m.l);
    else if (k == "lc")
      m.lc = readInt32(v);
    else if (k == "m")
      json::keepInt32(v, m.m);
    else if (k == "o")
      json::keepInt32(v, m.o);
    else if (k == "r")
      json::keepInt32(v, m.r);
    else if (k == "t")
      json::keepFloat(v, m.t);
    else if (k == "u")
      json::keepInt32(v, m.u);
    else if (k == "v")
      json::keepInt32(v, m.v);
    else if (k == "y")
      json::keepFloat(v, m.y);
    else if (k == "w")
      json::keepInt32(v, m.w);
    else if (k == "z")
      json::keepInt32(v, m.z);
  });
  return m;
}

// a and c are strict, and "sets" must be an object of objects; the other fields fall back to their
// defaults. A group without "sets" is accepted with no members.
GroupLevel readGroup(Object record) {
  GroupLevel g;
  json::forEachField(record, [&g](std::string_view k, Value v) {
    if (k == "a")
      g.a = readString(v);
    else if (k == "b")
      json::keepString(v, g.b);
    else if (k == "c")
      g.c = readString(v);
    else if (k == "d")
      json::keepFloat(v, g.d);
    else if (k == "e")
      json::keepInt32(v, g.e);
    else if (k == "f")
      json::keepInt32(v, g.f);
    else if (k == "g")
      json::keepInt32(v, g.g);
    else if (k == "h")
      json::keepInt32(v, g.h);
    else if (k == "i")
      json::keepBool(v, g.i);
    else if (k == "j")
      json::keepFloat(v, g.j);
    else if (k == "sets") {
      // The member's key is dropped, so its place in "sets" is its only identity. LevelMapManager
      // builds the level file name from that place, counting from 1, and reordering the entries
      // would pair members with other files.
      json::forEachEntry(asObject(v), [&g](std::string_view, Value member) {
        g.lstMember.push_back(readMember(asObject(member)));
      });
    }
  });
  return g;
}

// b, c, d and e are strict, a and f are not. A record without any of them still yields a default
// Level and no fault.
Level readLevel(Object record) {
  Level level;
  // Every field of a level has a one-letter name, and there are thousands of levels, so the
  // name is told by its letter rather than by a string comparison per candidate.
  json::forEachField(record, [&level](std::string_view k, Value v) {
    // This guard must come before the switch: an empty key has no k[0], and a longer key such as
    // "bx" would be taken for "b".
    if (k.size() != 1) return;
    switch (k[0]) {
      case 'a':
        json::keepInt32(v, level.a);
        break;
      case 'b':
        level.b = readString(v);
        break;
      case 'c':
        level.c = readInt32(v);
        break;
      case 'd':
        level.d = readInt32(v);
        break;
      case 'e':
        level.e = json::readStringArray(v);
        break;
      case 'f':
        json::keepInt32(v, level.f);
        break;
      default:
        break;
    }
  });
  return level;
}

}  // namespace

// Group 0 and member 2 give "levels/base_level_group_0_2".
std::string levelResourceName(int group, int member) {
  return "levels/base_level_group_" + std::to_string(group) + "_" + std::to_string(member);
}

// Month 3 and day 7 give "LevelDaily/3/daily_group_7".
std::string dailyResourceName(int month, int day) {
  return "LevelDaily/" + std::to_string(month) + "/daily_group_" + std::to_string(day);
}

std::optional<std::string> parseCatalogue(std::string_view name,
                                          const simdjson::padded_string& text,
                                          simdjson::dom::parser& parser,
                                          std::vector<GroupLevel>& groups) {
  // Groups gather in a local list, so a fault in the tenth group discards the nine already read
  // and leaves the caller's list alone.
  std::vector<GroupLevel> read;
  auto fault = json::readObjectDocument(name, parser, text, [&read](Object root) {
    // The group's key is not stored; its position, from 0, later becomes the group number in level
    // file names.
    json::forEachEntry(root, [&read](std::string_view, Value group) {
      read.push_back(readGroup(asObject(group)));
    });
  });
  if (fault) return fault;
  // The move replaces the caller's list and does not append to it.
  groups = std::move(read);
  return std::nullopt;
}

// keys may be null when only the levels matter. When given, keys[i] names levels[i], since both
// lists grow by one per entry in file order; readEndlessBlock relies on this to check its
// numbering.
std::optional<std::string> parseLevelFile(std::string_view name,
                                          const simdjson::padded_string& text,
                                          simdjson::dom::parser& parser, std::vector<Level>& levels,
                                          std::vector<std::string>* keys) {
  std::vector<Level> read;
  std::vector<std::string> readKeys;
  auto fault = json::readObjectDocument(name, parser, text, [&](Object root) {
    read.reserve(root.size());
    json::forEachEntry(root, [&](std::string_view key, Value level) {
      // The key is a view into the parser's storage, so it is copied into a string that outlives
      // the next parse.
      if (keys) readKeys.emplace_back(key);
      read.push_back(readLevel(asObject(level)));
    });
  });
  // Returning before either move keeps levels and keys matched: both change or neither does.
  if (fault) return fault;
  levels = std::move(read);
  if (keys) *keys = std::move(readKeys);
  return std::nullopt;
}

std::optional<std::string> parseThumbnails(std::string_view name,
                                           const simdjson::padded_string& text,
                                           simdjson::dom::parser& parser, ThumbnailData& data) {
  ThumbnailData read;
  auto fault = json::readObjectDocument(name, parser, text, [&read](Object root) {
    json::forEachField(root, [&read](std::string_view k, Value v) {
      // Other keys are skipped, so an object without "thumbnails" succeeds with an empty list.
      if (k == "thumbnails") read.thumbnails = json::readStringArray(v);
    });
  });
  if (fault) return fault;
  // Build runs on the finished local list, before the move, so the caller never sees names that
  // have not been through it.
  read.Build();
  data = std::move(read);
  return std::nullopt;
}

// The text buffer lives only for this call, which is enough because the records own copies of
// their strings.
std::optional<std::string> readCatalogue(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser,
                                         std::vector<GroupLevel>& groups) {
  std::string error;
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  return parseCatalogue(name, *text, parser, groups);
}

// The caller supplies the parser so that its memory can serve many files in turn. Each parse
// overwrites the last, so threads must not share one.
std::optional<std::string> readLevelFile(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser, std::vector<Level>& levels,
                                         std::vector<std::string>* keys) {
  std::string error;
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  return parseLevelFile(name, *text, parser, levels, keys);
}

std::optional<std::string> readThumbnails(const engine::Resources& resources, std::string_view name,
                                          simdjson::dom::parser& parser, ThumbnailData& data) {
  std::string error;
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  return parseThumbnails(name, *text, parser, data);
}

}  // namespace content
