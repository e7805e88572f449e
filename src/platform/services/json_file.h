#pragma once
// Reading and writing the small JSON files that stand for settings and for outside services'
// answers. Nothing here throws: a problem comes back as text that names the place.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sk {

struct JsonFile {
  enum class State {
    ok,          // `value` holds the document
    missing,     // there is no such file
    unreadable,  // it is there but cannot be read (permissions, a folder): not damage
    damaged,     // it was read but is not JSON
  };
  State state = State::missing;
  nlohmann::json value;
  /// For `unreadable` and `damaged`: what is wrong, with the line and column of bad JSON.
  std::string problem;
};

/// Reads and parses `file`.
JsonFile read_json_file(const std::filesystem::path& file);

/// Moves a damaged `file` aside (`<file>.damaged-N`, never overwriting) and says what became of
/// it, for the log line: "it is kept as ..." or "it could not be kept aside: ...".
std::string keep_damaged_aside(const std::filesystem::path& file);

/// Writes `text` to `file` through a temporary file beside it and a rename, so a reader never
/// meets half a file. The error message, or nothing on success.
std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 const std::string& text);

/// A JSON value as it reads in a message: `true`, `"yes"`, `3`.
std::string json_text(const nlohmann::json& value);

}  // namespace sk
