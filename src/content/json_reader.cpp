#include "content/json_reader.h"

#include <limits>

#include "engine/resources.h"

namespace content::json {
namespace {

// The DOM parser reports a syntax fault without a position; walking the text once more with
// the on-demand reader finds where it stops. Only runs for a broken file.
void walk(simdjson::ondemand::value value) {
  switch (value.type()) {
    case simdjson::ondemand::json_type::object:
      for (auto field : value.get_object()) {
        (void)std::string_view(field.unescaped_key());
        walk(field.value());
      }
      break;
    case simdjson::ondemand::json_type::array:
      for (auto item : value.get_array()) walk(item.value());
      break;
    case simdjson::ondemand::json_type::string:
      (void)std::string_view(value.get_string());
      break;
    case simdjson::ondemand::json_type::number:
      (void)double(value.get_double());
      break;
    case simdjson::ondemand::json_type::boolean:
      (void)bool(value.get_bool());
      break;
    case simdjson::ondemand::json_type::null:
      if (!value.is_null()) throw simdjson::simdjson_error(simdjson::N_ATOM_ERROR);
      break;
  }
}

std::string locateSyntaxFault(const simdjson::padded_string& text) {
  simdjson::ondemand::parser parser;
  simdjson::ondemand::document doc;
  try {
    doc = parser.iterate(text);
    simdjson::ondemand::value root = doc.get_value();
    walk(root);
  } catch (const simdjson::simdjson_error&) {
    auto location = doc.current_location();
    if (!location.error())
      return " at byte " + std::to_string(location.value_unsafe() - text.data());
  }
  return "";
}

}  // namespace

std::optional<simdjson::padded_string> loadResource(const engine::Resources& resources,
                                                    std::string_view name, std::string& error) {
  auto path = resources.path(name);
  if (!path) {
    error = std::string(name) + ": missing resource";
    return std::nullopt;
  }
  auto loaded = simdjson::padded_string::load(path->string());
  if (loaded.error()) {
    error = std::string(name) + ": cannot read " + path->string();
    return std::nullopt;
  }
  return std::move(loaded).value_unsafe();
}

std::optional<std::string> readObjectDocument(std::string_view name, simdjson::dom::parser& parser,
                                              const simdjson::padded_string& text,
                                              const std::function<void(Object)>& readRoot) {
  simdjson::dom::element root;
  if (auto error = parser.parse(text).get(root))
    return std::string(name) + ": JSON error" + locateSyntaxFault(text) + ": " +
           simdjson::error_message(error);
  try {
    Object object;
    if (root.get(object)) throw ReadError{"the file is not a JSON object"};
    readRoot(object);
  } catch (const ReadError& fault) {
    return std::string(name) + ": " + fault.message;
  } catch (const simdjson::simdjson_error& fault) {
    return std::string(name) + ": " + fault.what();
  }
  return std::nullopt;
}

void forEachField(Object record, const std::function<void(std::string_view, Value)>& readField) {
  for (auto [key, value] : record) {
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

int32_t readInt32(Value value) {
  int64_t number = value.get_int64();
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
    throw simdjson::simdjson_error(simdjson::NUMBER_OUT_OF_RANGE);
  return static_cast<int32_t>(number);
}

float readFloat(Value value) { return static_cast<float>(double(value.get_double())); }

bool readBool(Value value) { return value.get_bool(); }

std::string readString(Value value) { return std::string(std::string_view(value.get_string())); }

std::vector<std::string> readStringArray(Value value) {
  std::vector<std::string> out;
  simdjson::dom::array array = value.get_array();
  out.reserve(array.size());
  for (Value item : array) out.emplace_back(std::string_view(item.get_string()));
  return out;
}

}  // namespace content::json
