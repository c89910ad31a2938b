/*
 * Turns the bytes of a JSON resource into typed values, with a failure reaching the caller as one
 * line of text. loadResource fetches the text and readObjectDocument parses it and hands the root
 * object to a callback, which walks it with forEachField and forEachEntry. Inside that callback
 * faults travel as exceptions: each walk puts its key in front and readObjectDocument adds the
 * resource name at the end. The read functions throw on a value that doesn't fit, while the keep
 * functions leave the target untouched. Object and Value are views into the parser's tree, so they
 * must not outlive its next parse.
 */
#include "content/json_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/resources.h"

namespace content::json {
namespace {

// The DOM parser reports a syntax fault without a position; nlohmann's SAX parser walks the
// text once more without recursion (any depth is safe) and stops where the text breaks. Only
// runs for a broken file, and never asks simdjson anything after its failed parse.
struct FaultFinder : nlohmann::json_sax<nlohmann::json> {
  size_t byte = 0;
  bool found = false;
  // Returning true tells the parser to go on; the values themselves are dropped, since just the
  // place of the fault is wanted.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    byte = position;
    found = true;
    // False ends the walk, so the recorded position is that of the first fault.
    return false;
  }
};

// Gives the text to append to a message: a reported position of 5 becomes " at byte 4". The result
// is an empty string when this second parser accepts what simdjson refused, such as nesting beyond
// simdjson's depth limit.
std::string locateSyntaxFault(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return " (the file is empty)";
  FaultFinder finder;
  nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
  // The position counts from 1; a fault at the very end of the text is at its last byte.
  return finder.found ? " at byte " + std::to_string(finder.byte > 0 ? finder.byte - 1 : 0) : "";
}

}  // namespace

std::optional<simdjson::padded_string> loadResource(const engine::Resources& resources,
                                                    std::string_view name, std::string& error) {
  auto path = resources.path(name);
  if (!path) {
    error = std::string(name) + ": missing resource";
    return std::nullopt;
  }
  simdjson::padded_string text;
  // The buffer can be made only once the file's size is known, hence the callback. A padded_string
  // allocates spare bytes after the text because simdjson reads in wide blocks that may run past
  // its end.
  const bool read = engine::readFileInto(*path, [&text](size_t size) {
    text = simdjson::padded_string(size);
    return text.data();
  });
  if (!read) {
    error = std::string(name) + ": cannot read " + path->string();
    return std::nullopt;
  }
  return text;
}

std::optional<std::string> readObjectDocument(std::string_view name, simdjson::dom::parser& parser,
                                              const simdjson::padded_string& text,
                                              const std::function<void(Object)>& readRoot) {
  simdjson::dom::element root;
  // A simdjson error code converts to true on failure, so this branch is the fault path; the root
  // is not looked at after it.
  if (auto error = parser.parse(text).get(root))
    return std::string(name) + ": JSON error" +
           locateSyntaxFault(std::string_view(text.data(), text.size())) + ": " +
           simdjson::error_message(error);
  // Just these two exception types become messages; anything else, such as a failed allocation,
  // passes through to the caller.
  try {
    Object object;
    // Valid JSON with another root, such as [1, 2], parses without error and is refused here.
    if (root.get(object)) throw ReadError{"the file is not a JSON object"};
    readRoot(object);
  } catch (const ReadError& fault) {
    return std::string(name) + ": " + fault.message;
  } catch (const simdjson::simdjson_error& fault) {
    return std::string(name) + ": " + fault.what();
  }
  return std::nullopt;
}

namespace {

// A key twice in one object would silently read as one value (a field) or one more (a level),
// so it is a fault of the file. Records mostly have one-letter keys, marked in a bit set; the
// other keys of an object of a few dozen are compared pairwise, on the stack; bigger maps are
// sorted.
void refuseRepeatedKeys(Object object) {
  // Both the branch below and the size of `longer` use this limit, so an object that takes the
  // branch can't overflow the array.
  constexpr size_t kPairwiseLimit = 48;
  auto repeated = [](std::string_view key) {
    return ReadError{"the key \"" + std::string(key) + "\" appears twice"};
  };
  if (object.size() <= kPairwiseLimit) {
    // Four words of 64 bits hold one bit for each of the 256 byte values. The key "a" is byte 97,
    // so it uses word 97 >> 6 = 1 and bit 97 & 63 = 33.
    std::array<uint64_t, 4> letters{};
    std::array<std::string_view, kPairwiseLimit> longer;
    size_t count = 0;
    for (auto field : object) {
      const std::string_view key = field.key;
      if (key.size() == 1) {
        // Where char is signed, a byte above 127 would be negative and index outside `letters`.
        const auto c = static_cast<unsigned char>(key[0]);
        const uint64_t bit = uint64_t{1} << (c & 63);
        if (letters[c >> 6] & bit) throw repeated(key);
        letters[c >> 6] |= bit;
        continue;
      }
      for (size_t j = 0; j < count; ++j)
        if (longer[j].size() == key.size() && longer[j] == key) throw repeated(key);
      longer[count++] = key;
    }
    return;
  }
  std::vector<std::string_view> keys;
  keys.reserve(object.size());
  for (auto field : object) keys.push_back(field.key);
  // Sorting brings equal keys together, so one pass over neighbours finds a repeat. With several
  // repeats the one named is the first in byte order, not in file order.
  std::sort(keys.begin(), keys.end());
  if (auto it = std::adjacent_find(keys.begin(), keys.end()); it != keys.end()) throw repeated(*it);
}

}  // namespace

void forEachField(Object record, const std::function<void(std::string_view, Value)>& readField) {
  // Checked before the first callback, so `readField` doesn't run at all on an object with a
  // repeated key.
  refuseRepeatedKeys(record);
  for (auto [key, value] : record) {
    // Each nesting level adds its own key as the fault passes outwards. A bad "d" in the level "3"
    // leaves here as field "d": <fault>, becomes 3: field "d": <fault> in forEachEntry, and gets
    // the resource name last.
    try {
      readField(key, value);
    } catch (const simdjson::simdjson_error& fault) {
      throw ReadError{"field \"" + std::string(key) + "\": " + fault.what()};
    } catch (const ReadError& fault) {
      throw ReadError{"field \"" + std::string(key) + "\": " + fault.message};
    }
  }
}

void forEachEntry(Object map, const std::function<void(std::string_view, Value)>& readValue) {
  refuseRepeatedKeys(map);
  for (auto [key, value] : map) {
    try {
      readValue(key, value);
    } catch (const simdjson::simdjson_error& fault) {
      throw ReadError{std::string(key) + ": " + fault.what()};
    } catch (const ReadError& fault) {
      throw ReadError{std::string(key) + ": " + fault.message};
    }
  }
}

// A number written as 3.0 is a double to simdjson and throws as a wrong type. 2147483648 fits the
// 64-bit read but is one past the int32 maximum, so the range check refuses it instead of letting
// the cast change it.
int32_t readInt32(Value value) {
  int64_t number = value.get_int64();
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    throw simdjson::simdjson_error(simdjson::NUMBER_OUT_OF_RANGE);
  return static_cast<int32_t>(number);
}

// Whole numbers are accepted too: simdjson converts 3 to 3.0 when asked for a double.
float readFloat(Value value) { return static_cast<float>(double(value.get_double())); }

// Accepts just true and false; 0 or 1 throws.
bool readBool(Value value) { return value.get_bool(); }

// Copies the text, because the view points into storage that the parser reuses.
std::string readString(Value value) { return std::string(std::string_view(value.get_string())); }

// One item that isn't a string throws and the whole list is lost; an empty array gives an empty
// list.
std::vector<std::string> readStringArray(Value value) {
  std::vector<std::string> out;
  simdjson::dom::array array = value.get_array();
  out.reserve(array.size());
  for (Value item : array) out.emplace_back(std::string_view(item.get_string()));
  return out;
}

// The get call returns an error code, so `!` means the read worked. Wrong types and numbers
// outside int32 both leave `out` as it was, where readInt32 would throw.
void keepInt32(Value value, int32_t& out) {
  int64_t number = 0;
  if (!value.get_int64().get(number) && number >= std::numeric_limits<int32_t>::min() &&
      number <= std::numeric_limits<int32_t>::max())
    out = static_cast<int32_t>(number);
}

void keepFloat(Value value, float& out) {
  double number = 0;
  if (!value.get_double().get(number)) out = static_cast<float>(number);
}

void keepBool(Value value, bool& out) {
  bool flag = false;
  if (!value.get_bool().get(flag)) out = flag;
}

// `text` is a view into the parser's storage, so a copy is stored.
void keepString(Value value, std::string& out) {
  std::string_view text;
  if (!value.get_string().get(text)) out = std::string(text);
}

}  // namespace content::json
