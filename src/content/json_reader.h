#pragma once
// A thin layer over simdjson's DOM reader (it picks the fastest kernel for the machine at run
// time and keeps the order of object keys, which is the group, member and level order). Every
// fault becomes one message naming the resource and where reading stopped.
#include <simdjson.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace content::json {

using Value = simdjson::dom::element;
using Object = simdjson::dom::object;

// A fault of ours while reading a value (a missing field is not one: it keeps its default).
struct ReadError {
  std::string message;
};

// Loads a resource by name into a padded buffer; on failure `error` is "<name>: missing
// resource" or "<name>: cannot read ...".
std::optional<simdjson::padded_string> loadResource(const engine::Resources& resources,
                                                    std::string_view name, std::string& error);

// Parses `text`, whose root must be an object, and hands the root to `readRoot`, which may
// throw simdjson_error or ReadError. Returns "<name>: <fault>" or nullopt.
std::optional<std::string> readObjectDocument(std::string_view name, simdjson::dom::parser& parser,
                                              const simdjson::padded_string& text,
                                              const std::function<void(Object)>& readRoot);

// Reads each field of `record` with `readField(key, value)`, naming the field in any fault.
void forEachField(Object record, const std::function<void(std::string_view, Value)>& readField);
// Reads each value of `map` with `readValue(key, value)`, naming the key in any fault.
void forEachEntry(Object map, const std::function<void(std::string_view, Value)>& readValue);

// Typed reads of one value; they throw on a type mismatch or an out-of-range number.
int32_t readInt32(Value value);
float readFloat(Value value);
bool readBool(Value value);
std::string readString(Value value);
std::vector<std::string> readStringArray(Value value);

// Reads of a field the game carries but never uses: a value of another JSON type (null, an
// object, a number too big) is ignored and `out` keeps what it held.
void keepInt32(Value value, int32_t& out);
void keepFloat(Value value, float& out);
void keepBool(Value value, bool& out);
void keepString(Value value, std::string& out);

}  // namespace content::json
