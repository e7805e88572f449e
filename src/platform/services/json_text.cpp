#include "platform/services/json_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/services/text_excerpt.h"

namespace sk {
namespace {

using json = nlohmann::json;

// Room for the parser's reason and a short excerpt of the token it read last.
constexpr std::size_t kReasonChars = 160;

std::string place(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line =
      1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t line_start = before.rfind('\n');
  const std::size_t column =
      line_start == std::string_view::npos ? offset + 1 : offset - line_start;
  return fmt::format("line {}, column {}", line, column);
}

// Where nesting first goes past `max_depth`: the offset of the bracket that opens one level too
// many. The parser was stopped there without saying where, so the text is read again.
std::size_t too_deep_at(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// nlohmann's messages start with a tag and, for syntax errors, a place counted its own way:
// keep only the reason.
std::string reason_of(const std::exception& error) {
  std::string_view text = error.what();
  if (const auto end = text.find("] "); text.starts_with("[json.exception") && end != text.npos)
    text.remove_prefix(end + 2);
  if (text.starts_with("parse error"))
    if (const auto colon = text.find(": "); colon != text.npos) text.remove_prefix(colon + 2);
  // The reason quotes the last token read, which may be a whole file's worth of string.
  return text_excerpt(text, kReasonChars);
}

/// Builds the document as the parser reads it, refusing to nest deeper than the limit.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(int max_depth) : max_depth_(max_depth) {}

  json root;
  bool too_deep = false;
  std::optional<std::pair<std::size_t, std::string>> error;  // byte offset, reason

  bool null() { return add(nullptr); }
  bool boolean(bool value) { return add(value); }
  bool number_integer(json::number_integer_t value) { return add(value); }
  bool number_unsigned(json::number_unsigned_t value) { return add(value); }
  bool number_float(json::number_float_t value, const std::string& /*text*/) { return add(value); }
  bool string(std::string& value) { return add(std::move(value)); }
  bool binary(json::binary_t& value) { return add(json::binary(std::move(value))); }
  bool key(std::string& name) {
    key_ = std::move(name);
    return true;
  }
  bool start_object(std::size_t /*elements*/) { return open(json::object()); }
  bool start_array(std::size_t /*elements*/) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*last_token*/,
                   const Exception& exception) {
    // The position counts the characters read, the failing one included.
    error.emplace(position > 0 ? position - 1 : 0, reason_of(exception));
    return false;
  }

 private:
  // Pointers into the tree stay valid: only the innermost open container grows, and no open
  // container lies inside it.
  json* place_value(json&& value) {
    if (open_.empty()) {
      root = std::move(value);
      return &root;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }
  bool add(json&& value) {
    place_value(std::move(value));
    return true;
  }
  bool open(json&& container) {
    if (static_cast<int>(open_.size()) >= max_depth_) {
      too_deep = true;
      return false;
    }
    open_.push_back(place_value(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  int max_depth_;
  std::vector<json*> open_;
  std::string key_;
};

}  // namespace

Result<json> parse_json_text(std::string_view text, const JsonLimits& limits) {
  if (text.size() > limits.max_bytes)
    return Error{fmt::format("{} bytes, more than the {} a file of the game may hold", text.size(),
                             limits.max_bytes)};
  // The parser would stop at a NUL as if the text ended there and take what came before.
  if (const auto nul = text.find('\0'); nul != text.npos)
    return Error{fmt::format("{}: a NUL byte, which no JSON text holds", place(text, nul))};
  BoundedBuilder builder(limits.max_depth);
  bool parsed = false;
  try {
    parsed = json::sax_parse(text, &builder);
  } catch (const std::exception& e) {
    // Only memory running out gets here; the parser reports everything else to the builder.
    return Error{fmt::format("cannot be read: {}", e.what())};
  }
  if (builder.too_deep)
    return Error{fmt::format("{}: nested deeper than {} levels",
                             place(text, too_deep_at(text, limits.max_depth)), limits.max_depth)};
  if (builder.error)
    return Error{fmt::format("{}: {}", place(text, builder.error->first), builder.error->second)};
  if (!parsed) return Error{"not valid JSON"};
  return std::move(builder.root);
}

std::optional<float> json_float(const json& j) {
  if (!j.is_number()) return std::nullopt;
  const double value = j.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<int> json_int(const json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  const auto i = j.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(i);
}

}  // namespace sk
