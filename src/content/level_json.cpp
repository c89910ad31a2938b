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

Object asObject(Value value) {
  Object object;
  if (value.get(object)) throw json::ReadError{"is not a JSON object"};
  return object;
}

LevelMember readMember(Object record) {
  LevelMember m;
  json::forEachField(record, [&m](std::string_view k, Value v) {
    if (k == "a")
      m.a = readString(v);
    else if (k == "aa")
      m.aa = readInt32(v);
    else if (k == "bb")
      m.bb = readInt32(v);
    else if (k == "d")
      m.d = readString(v);
    else if (k == "dd")
      m.dd = readInt32(v);
    else if (k == "e")
      m.e = readFloat(v);
    else if (k == "h")
      m.h = readString(v);
    else if (k == "j")
      m.j = readInt32(v);
    else if (k == "l")
      m.l = readInt32(v);
    else if (k == "lc")
      m.lc = readInt32(v);
    else if (k == "m")
      m.m = readInt32(v);
    else if (k == "o")
      m.o = readInt32(v);
    else if (k == "r")
      m.r = readInt32(v);
    else if (k == "t")
      m.t = readFloat(v);
    else if (k == "u")
      m.u = readInt32(v);
    else if (k == "v")
      m.v = readInt32(v);
    else if (k == "y")
      m.y = readFloat(v);
    else if (k == "w")
      m.w = readInt32(v);
    else if (k == "z")
      m.z = readInt32(v);
  });
  return m;
}

GroupLevel readGroup(Object record) {
  GroupLevel g;
  json::forEachField(record, [&g](std::string_view k, Value v) {
    if (k == "a")
      g.a = readString(v);
    else if (k == "b")
      g.b = readString(v);
    else if (k == "c")
      g.c = readString(v);
    else if (k == "d")
      g.d = readFloat(v);
    else if (k == "e")
      g.e = readInt32(v);
    else if (k == "f")
      g.f = readInt32(v);
    else if (k == "g")
      g.g = readInt32(v);
    else if (k == "h")
      g.h = readInt32(v);
    else if (k == "i")
      g.i = readBool(v);
    else if (k == "j")
      g.j = readFloat(v);
    else if (k == "sets") {
      json::forEachEntry(asObject(v), [&g](std::string_view, Value member) {
        g.lstMember.push_back(readMember(asObject(member)));
      });
    }
  });
  return g;
}

Level readLevel(Object record) {
  Level level;
  json::forEachField(record, [&level](std::string_view k, Value v) {
    if (k == "a")
      level.a = readInt32(v);
    else if (k == "b")
      level.b = readString(v);
    else if (k == "c")
      level.c = readInt32(v);
    else if (k == "d")
      level.d = readInt32(v);
    else if (k == "e")
      level.e = json::readStringArray(v);
    else if (k == "f")
      level.f = readInt32(v);
  });
  return level;
}

}  // namespace

std::string levelResourceName(int group, int member) {
  return "levels/base_level_group_" + std::to_string(group) + "_" + std::to_string(member);
}

std::string dailyResourceName(int month, int day) {
  return "LevelDaily/" + std::to_string(month) + "/daily_group_" + std::to_string(day);
}

std::optional<std::string> readCatalogue(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser,
                                         std::vector<GroupLevel>& groups) {
  std::string error;
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  std::vector<GroupLevel> read;
  auto fault = json::readObjectDocument(name, parser, *text, [&read](Object root) {
    json::forEachEntry(root, [&read](std::string_view, Value group) {
      read.push_back(readGroup(asObject(group)));
    });
  });
  if (fault) return fault;
  groups = std::move(read);
  return std::nullopt;
}

std::optional<std::string> readLevelFile(const engine::Resources& resources, std::string_view name,
                                         simdjson::dom::parser& parser, std::vector<Level>& levels,
                                         std::vector<std::string>* keys) {
  std::string error;
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  std::vector<Level> read;
  std::vector<std::string> readKeys;
  auto fault = json::readObjectDocument(name, parser, *text, [&](Object root) {
    read.reserve(root.size());
    json::forEachEntry(root, [&](std::string_view key, Value level) {
      if (keys) readKeys.emplace_back(key);
      read.push_back(readLevel(asObject(level)));
    });
  });
  if (fault) return fault;
  levels = std::move(read);
  if (keys) *keys = std::move(readKeys);
  return std::nullopt;
}

std::optional<std::string> readThumbnails(const engine::Resources& resources, std::string_view name,
                                          simdjson::dom::parser& parser, ThumbnailData& data) {
  std::string error;
  auto text = json::loadResource(resources, name, error);
  if (!text) return error;
  ThumbnailData read;
  auto fault = json::readObjectDocument(name, parser, *text, [&read](Object root) {
    json::forEachField(root, [&read](std::string_view k, Value v) {
      if (k == "thumbnails") read.thumbnails = json::readStringArray(v);
    });
  });
  if (fault) return fault;
  read.Build();
  data = std::move(read);
  return std::nullopt;
}

}  // namespace content
