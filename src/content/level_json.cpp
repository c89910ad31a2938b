/*
 * Builds catalogue groups, level lists and the thumbnail set from JSON objects. The read functions
 * load a resource by name and pass its text to the matching parse function, which walks the root
 * through the json helpers and fills a local result. That result is moved to the caller's variable
 * after the whole document has been read, so a fault halfway leaves the old value in place. The
 * parser belongs to the caller and may be reused from call to call, but its tree is overwritten by
 * each parse, so threads working side by side need one each.
 */
#include "content/level_json.h"

#include <cstdint>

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

// The message has no subject because the enclosing forEachEntry or forEachField puts the key in
// front: an entry "x" holding 5 is reported as x: is not a JSON object.
Object asObject(Value value) {
  Object object;
  if (value.get(object)) throw json::ReadError{"is not a JSON object"};
  return object;
}

// Catalogue fields are told apart by a switch on their one or two bytes and the length (so
// "a" and "a\u0000" differ); longer keys are 0, no field. A string comparison per candidate,
// for every field of every member, showed at start.
constexpr uint32_t shortKey(std::string_view key) {
  // Real codes carry a length of 1 or 2 above bit 15 and so are at least 0x10000; 0 can't clash
  // with a case label.
  if (key.empty() || key.size() > 2) return 0;
  // The length sits in bits 16 and up, the first byte in the low eight bits and the second above
  // it: "a" is 0x10061 and "lc" is 0x2636C. The unsigned casts stop a byte above 127 from being
  // sign-extended over the length bits.
  uint32_t code = static_cast<uint32_t>(key.size()) << 16 | static_cast<unsigned char>(key[0]);
  if (key.size() == 2) code |= static_cast<uint32_t>(static_cast<unsigned char>(key[1])) << 8;
  return code;
}

// Fields absent from the record keep the values LevelMember starts with. "a", "d" and "lc" are
// read strictly, so a wrong type there fails the whole catalogue; the other fields use the keep
// functions and can't fail it.
LevelMember readMember(Object record) {
  LevelMember m;
  json::forEachField(record, [&m](std::string_view k, Value v) {
    switch (shortKey(k)) {
      case shortKey("a"):
        m.a = readString(v);
        break;
      case shortKey("aa"):
        json::keepInt32(v, m.aa);
        break;
      case shortKey("bb"):
        json::keepInt32(v, m.bb);
        break;
      case shortKey("d"):
        m.d = readString(v);
        break;
      case shortKey("dd"):
        json::keepInt32(v, m.dd);
        break;
      case shortKey("e"):
        json::keepFloat(v, m.e);
        break;
      case shortKey("h"):
        json::keepString(v, m.h);
        break;
      case shortKey("j"):
        json::keepInt32(v, m.j);
        break;
      case shortKey("l"):
        json::keepInt32(v, m.l);
        break;
      case shortKey("lc"):
        m.lc = readInt32(v);
        break;
      case shortKey("m"):
        json::keepInt32(v, m.m);
        break;
      case shortKey("o"):
        json::keepInt32(v, m.o);
        break;
      case shortKey("r"):
        json::keepInt32(v, m.r);
        break;
      case shortKey("t"):
        json::keepFloat(v, m.t);
        break;
      case shortKey("u"):
        json::keepInt32(v, m.u);
        break;
      case shortKey("v"):
        json::keepInt32(v, m.v);
        break;
      case shortKey("y"):
        json::keepFloat(v, m.y);
        break;
      case shortKey("w"):
        json::keepInt32(v, m.w);
        break;
      case shortKey("z"):
        json::keepInt32(v, m.z);
        break;
      // Unknown short keys land here together with longer ones, whose code is 0.
      default:
        break;
    }
  });
  return m;
}

GroupLevel readGroup(Object record) {
  GroupLevel g;
  json::forEachField(record, [&g](std::string_view k, Value v) {
    // Tested before the switch because a four-letter key has no short code and would fall to the
    // default.
    if (k == "sets") {
      // The entry's key isn't stored, though forEachEntry still names it in a fault. What counts
      // is the order: the member at position 0 in the list is the one whose level file ends in _1.
      json::forEachEntry(asObject(v), [&g](std::string_view, Value member) {
        g.lstMember.push_back(readMember(asObject(member)));
      });
      return;
    }
    switch (shortKey(k)) {
      // "a" and "c" are the strict fields of a group, along with "sets"; a wrong type in the
      // others is ignored.
      case shortKey("a"):
        g.a = readString(v);
        break;
      case shortKey("b"):
        json::keepString(v, g.b);
        break;
      case shortKey("c"):
        g.c = readString(v);
        break;
      case shortKey("d"):
        json::keepFloat(v, g.d);
        break;
      case shortKey("e"):
        json::keepInt32(v, g.e);
        break;
      case shortKey("f"):
        json::keepInt32(v, g.f);
        break;
      case shortKey("g"):
        json::keepInt32(v, g.g);
        break;
      case shortKey("h"):
        json::keepInt32(v, g.h);
        break;
      case shortKey("i"):
        json::keepBool(v, g.i);
        break;
      case shortKey("j"):
        json::keepFloat(v, g.j);
        break;
      default:
        break;
    }
  });
  return g;
}

Level readLevel(Object record) {
  Level level;
  // Every field of a level has a one-letter name, and there are thousands of levels, so the
  // name is told by its letter rather than by a string comparison per candidate.
  json::forEachField(record, [&level](std::string_view k, Value v) {
    // Also guards the k[0] below, since an empty key has no first byte.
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
        // One entry that isn't a string is a fault of the whole level file, not a skipped answer.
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

// Both numbers go in as given, without range checks or padding: (0, 1) gives
// "levels/base_level_group_0_1". LevelMapManager counts members from 0 and so adds 1 before
// calling.
std::string levelResourceName(int group, int member) {
  return "levels/base_level_group_" + std::to_string(group) + "_" + std::to_string(member);
}

// For example (3, 7) gives "LevelDaily/3/daily_group_7"; the month is a folder, and a padded "03"
// would name another resource.
std::string dailyResourceName(int month, int day) {
  return "LevelDaily/" + std::to_string(month) + "/daily_group_" + std::to_string(day);
}

std::optional<std::string> parseCatalogue(std::string_view name,
                                          const simdjson::padded_string& text,
                                          simdjson::dom::parser& parser,
                                          std::vector<GroupLevel>& groups) {
  // Collects the groups apart from the caller's list, so those read before a fault are dropped
  // with it.
  std::vector<GroupLevel> read;
  auto fault = json::readObjectDocument(name, parser, text, [&read](Object root) {
    json::forEachEntry(root, [&read](std::string_view, Value group) {
      // Groups are appended in file order, and that position is the group number used to build
      // level file names. Reordering the file's keys would pair groups with other level files.
      read.push_back(readGroup(asObject(group)));
    });
  });
  if (fault) return fault;
  groups = std::move(read);
  return std::nullopt;
}

// An empty root object is a success here and replaces `levels` with an empty list; a caller that
// needs levels must check for that itself.
std::optional<std::string> parseLevelFile(std::string_view name,
                                          const simdjson::padded_string& text,
                                          simdjson::dom::parser& parser, std::vector<Level>& levels,
                                          std::vector<std::string>* keys) {
  std::vector<Level> read;
  std::vector<std::string> readKeys;
  auto fault = json::readObjectDocument(name, parser, text, [&](Object root) {
    read.reserve(root.size());
    json::forEachEntry(root, [&](std::string_view key, Value level) {
      // Added in step with the level below, so after a success keys[i] names levels[i]. If
      // readLevel throws, the two local lists may differ in length, but both are discarded.
      if (keys) readKeys.emplace_back(key);
      read.push_back(readLevel(asObject(level)));
    });
  });
  if (fault) return fault;
  levels = std::move(read);
  // Reached only on success, so a caller's key list, like its levels, survives a fault unchanged.
  if (keys) *keys = std::move(readKeys);
  return std::nullopt;
}

std::optional<std::string> parseThumbnails(std::string_view name,
                                           const simdjson::padded_string& text,
                                           simdjson::dom::parser& parser, ThumbnailData& data) {
  ThumbnailData read;
  auto fault = json::readObjectDocument(name, parser, text, [&read](Object root) {
    json::forEachField(root, [&read](std::string_view k, Value v) {
      // Other keys are skipped, and a file without "thumbnails" still succeeds with the default
      // list.
      if (k == "thumbnails") read.thumbnails = json::readStringArray(v);
    });
  });
  if (fault) return fault;
  // Needs the complete list, so it runs after the fault check, and on the local copy before `data`
  // is replaced.
  read.Build();
  data = std::move(read);
  return std::nullopt;
}

std::optional<std::string> readCatalogue(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser,
                                         std::vector<GroupLevel>& groups) {
  std::string error;
  // `error` is filled just when no text comes back; returning it here leaves `groups` untouched.
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  return parseCatalogue(name, *text, parser, groups);
}

std::optional<std::string> readLevelFile(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser, std::vector<Level>& levels,
                                         std::vector<std::string>* keys) {
  std::string error;
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  // `keys` may be null, in which case the level names are not collected.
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
