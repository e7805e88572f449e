#pragma once
// Reading and writing the small JSON files that stand for settings and for outside services'
// answers. Nothing here throws: a problem comes back as text that names the place.
#include <filesystem>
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

/// Reads and parses `file` with the game's bounded reader (json_text.h): a file too large or
/// nested too deep is `damaged`, like one that is not JSON.
JsonFile read_json_file(const std::filesystem::path& file);

/// Moves a damaged `file` aside (`<file>.damaged-N`, never overwriting) and says what became of
/// it, for the log line: "it is kept as ..." or "it could not be kept aside: ...".
std::string keep_damaged_aside(const std::filesystem::path& file);

/// A JSON value as it reads in a message: `true`, `"yes"`, `3`; a long one cut to a short
/// excerpt, with bytes unfit for a log line escaped.
std::string json_text(const nlohmann::json& value);

}  // namespace sk
