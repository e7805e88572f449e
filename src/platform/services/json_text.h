#pragma once
// Reading a JSON document from a file's text, the one way every loader of the game does it:
// bounded in size and depth, and never throwing, whatever the text holds.
#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/services/result.h"

namespace sk {

/// What a file may hold before it is refused. Far above anything the game writes or ships, so
/// they only stop a damaged or hostile file before it can exhaust memory or the stack.
struct JsonLimits {
  std::size_t max_bytes = 16u * 1024u * 1024u;
  /// Arrays and objects inside one another; the loaders walk documents by recursion.
  int max_depth = 64;
};

/// The document in `text`, or an Error whose message says where and what, as
/// "line 3, column 14: <reason>" (the caller puts the file's name in front). Malformed JSON,
/// a number too large for a double (1e999), invalid UTF-8, a NUL byte, a text over `max_bytes`
/// and nesting deeper than `max_depth` are all errors.
Result<nlohmann::json> parse_json_text(std::string_view text, const JsonLimits& limits = {});

/// `j` as a float when it is a number a float can hold (finite, within the float range);
/// nothing otherwise, so that no out-of-range conversion happens.
std::optional<float> json_float(const nlohmann::json& j);

/// `j` as an int when it is a whole number an int can hold; nothing otherwise.
std::optional<int> json_int(const nlohmann::json& j);

}  // namespace sk
