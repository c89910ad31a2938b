/*
 * Parses JSON text into a tree owned by the parser and hands out light handles that point into it.
 * A parse yields the root element, and its typed getters return a value paired with an error code
 * or a further array or object handle, whose iterators wrap each child node in a new element.
 * Handles, keys and string views own nothing, so the parser must stay in place and not parse again
 * while they are in use.
 */
#pragma once
// The web build's stand-in for the part of simdjson's DOM reader the content readers use,
// over nlohmann's ordered JSON (it keeps the order of object keys, as the DOM reader does).
// The desktop build compiles the real library; this header is on the web build's path only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace simdjson {

// SUCCESS must stay zero, because results test the code as a boolean.
enum error_code { SUCCESS = 0, TAPE_ERROR, INCORRECT_TYPE, NUMBER_OUT_OF_RANGE, EMPTY };

inline const char* error_message(error_code error) {
  switch (error) {
    case SUCCESS:
      return "No error";
    case TAPE_ERROR:
      return "The JSON document has an improper structure";
    case INCORRECT_TYPE:
      return "The JSON element does not have the requested type.";
    case NUMBER_OUT_OF_RANGE:
      return "The JSON number is too large or too small to fit within the requested type.";
    case EMPTY:
      return "Empty: no JSON found";
  }
  return "Unknown error";
}

struct simdjson_error : std::runtime_error {
  explicit simdjson_error(error_code error) : std::runtime_error(error_message(error)) {}
};

// A value or the reason there is none: get() hands it out with the error, the conversion
// throws the error.
template <class T>
struct simdjson_result {
  T value{};
  error_code error = SUCCESS;
  // On an error the caller's variable keeps its earlier value, so a default set beforehand
  // survives.
  error_code get(T& out) const {
    if (!error) out = value;
    return error;
  }
  operator T() const {
    if (error) throw simdjson_error(error);
    return value;
  }
};

struct padded_string {
  padded_string() = default;
  // Makes a zero-filled buffer of exactly this size, to be filled through data(); no extra padding
  // is added.
  explicit padded_string(size_t size) : text(size, '\0') {}
  explicit padded_string(std::string_view from) : text(from) {}
  char* data() { return text.data(); }
  const char* data() const { return text.data(); }
  size_t size() const { return text.size(); }
  std::string text;
};

namespace dom {

using Json = nlohmann::ordered_json;
class object;
class array;

class element {
 public:
  element() = default;
  // Keeps the address only. The getters follow it unchecked, so a default-made element must be
  // assigned before it is read.
  explicit element(const Json* node) : node_(node) {}

  simdjson_result<int64_t> get_int64() const {
    if (node_->is_number_integer()) {
      // Non-negative integers are parsed as unsigned, so the upper bound is checked before
      // narrowing: 9223372036854775808 is one past INT64_MAX and gives NUMBER_OUT_OF_RANGE instead
      // of wrapping negative. A number written as 1.0 is a float and gives INCORRECT_TYPE.
      if (node_->is_number_unsigned() && node_->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        return {0, NUMBER_OUT_OF_RANGE};
      return {node_->get<int64_t>()};
    }
    return {0, INCORRECT_TYPE};
  }
  simdjson_result<double> get_double() const {
    // Integers pass too, so 3 reads as 3.0; beyond 2^53 the result may be rounded.
    if (node_->is_number()) return {node_->get<double>()};
    return {0, INCORRECT_TYPE};
  }
  simdjson_result<bool> get_bool() const {
    if (node_->is_boolean()) return {node_->get<bool>()};
    return {false, INCORRECT_TYPE};
  }
  simdjson_result<std::string_view> get_string() const {
    // Binding by reference avoids a copy, which would leave the view dangling; the view lasts as
    // long as the node's string.
    if (node_->is_string()) return {std::string_view(node_->get_ref<const std::string&>())};
    return {{}, INCORRECT_TYPE};
  }
  // Only declared here, since array and object are still incomplete types; the bodies follow their
  // definitions.
  inline simdjson_result<array> get_array() const;
  inline error_code get(object& out) const;

 private:
  const Json* node_ = nullptr;
};

struct key_value_pair {
  std::string_view key;
  element value;
};

class object {
 public:
  object() = default;
  explicit object(const Json* node) : node_(node) {}
  class iterator {
   public:
    explicit iterator(Json::const_iterator at) : at_(at) {}
    // The pair is built afresh on each step, but its key and value refer to the stored node, so
    // they outlive the iterator.
    key_value_pair operator*() const { return {std::string_view(at_.key()), element(&*at_)}; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return at_ != other.at_; }

   private:
    Json::const_iterator at_;
  };
  iterator begin() const { return iterator(node_->cbegin()); }
  iterator end() const { return iterator(node_->cend()); }
  size_t size() const { return node_->size(); }

 private:
  const Json* node_ = nullptr;
};

class array {
 public:
  array() = default;
  explicit array(const Json* node) : node_(node) {}
  class iterator {
   public:
    explicit iterator(Json::const_iterator at) : at_(at) {}
    element operator*() const { return element(&*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& other) const { return at_ != other.at_; }

   private:
    Json::const_iterator at_;
  };
  iterator begin() const { return iterator(node_->cbegin()); }
  iterator end() const { return iterator(node_->cend()); }
  size_t size() const { return node_->size(); }

 private:
  const Json* node_ = nullptr;
};

inline simdjson_result<array> element::get_array() const {
  if (node_->is_array()) return {array(node_)};
  return {array(), INCORRECT_TYPE};
}

inline error_code element::get(object& out) const {
  // The type check comes first, so a mismatch leaves the caller's object as it was.
  if (!node_->is_object()) return INCORRECT_TYPE;
  out = object(node_);
  return SUCCESS;
}

// Holds the last parsed document, which the elements handed out point into.
class parser {
 public:
  simdjson_result<element> parse(const padded_string& text) {
    // With exceptions turned off, malformed or empty text comes back as a discarded value,
    // reported below as TAPE_ERROR. The assignment drops the previous tree even when the new text
    // fails.
    document_ = Json::parse(text.text, nullptr, false);
    if (document_.is_discarded()) return {element(), TAPE_ERROR};
    return {element(&document_)};
  }

 private:
  Json document_;
};

}  // namespace dom
}  // namespace simdjson
