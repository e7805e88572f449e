/*
 * Reads a JSON file into a value and a state, and helps callers report what went wrong. Reading
 * checks the file's status, kind and size before its text is loaded and parsed, and the first
 * check that fails decides the state. Callers act on that state: a damaged file is one they may
 * move aside with the second function, while an unreadable one may be sound.
 */
#include "platform/services/json_file.h"

#include <system_error>

#include <fmt/format.h>

#include "platform/services/damaged_file.h"
#include "platform/services/json_text.h"
#include "platform/services/text_excerpt.h"
#include "platform/services/text_file.h"

namespace sk {

JsonFile read_json_file(const std::filesystem::path& file) {
  JsonFile result;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // Tested before the error code, which can be set for a missing file too; the result already says
  // missing.
  if (status.type() == std::filesystem::file_type::not_found) return result;
  if (error) {
    result.state = JsonFile::State::unreadable;
    result.problem = error.message();
    return result;
  }
  if (!std::filesystem::is_regular_file(status)) {
    result.state = JsonFile::State::unreadable;
    result.problem = "it is not a regular file";
    return result;
  }
  const JsonLimits limits;
  const auto size = std::filesystem::file_size(file, error);
  // A file of 16777216 bytes, the default limit, passes and one byte more is damaged. If the size
  // cannot be had, the read below still gets the limit.
  if (!error && size > limits.max_bytes) {
    result.state = JsonFile::State::damaged;
    result.problem = fmt::format(
        "not valid JSON: {} bytes, more than the {} a file of the game "
        "may hold",
        size, limits.max_bytes);
    return result;
  }
  Result<std::string> text = read_text_file(file, limits.max_bytes);
  if (!text) {
    result.state = JsonFile::State::unreadable;
    result.problem = "it cannot be opened for reading";
    return result;
  }
  Result<nlohmann::json> parsed = parse_json_text(text.value(), limits);
  if (!parsed) {
    result.state = JsonFile::State::damaged;
    result.problem = "not valid JSON: " + parsed.error();
    return result;
  }
  result.value = std::move(parsed.value());
  result.state = JsonFile::State::ok;
  return result;
}

std::string keep_damaged_aside(const std::filesystem::path& file) {
  const SetAside moved = set_aside_damaged(file);
  if (moved.aside.empty()) return "it could not be kept aside: " + moved.error;
  return "it is kept as " + moved.aside.string();
}

std::string json_text(const nlohmann::json& value) {
  // Whatever a string holds, the dump never throws; the excerpt escapes what it replaced.
  return text_excerpt(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace sk
