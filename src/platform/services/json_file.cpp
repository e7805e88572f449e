/*
 * Turns file trouble into return values: reading sorts each outcome into a state, and writing
 * fills a sibling file that a rename then puts in place. Reading leaves a damaged file where it
 * is; a caller that gets `damaged` decides whether to have it moved aside.
 */
#include "platform/services/json_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/services/damaged_file.h"

namespace sk {

JsonFile read_json_file(const std::filesystem::path& file) {
  JsonFile result;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // Tested before `error`, which a missing file may set as well; the other order could report it
  // as unreadable.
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
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  // An empty file passes this test, since inserting no characters fails `text` and not `in`. The
  // parser then rejects the empty text, so the file counts as damaged.
  if (!in) {
    result.state = JsonFile::State::unreadable;
    result.problem = "it cannot be opened for reading";
    return result;
  }
  try {
    result.value = nlohmann::json::parse(text.str());
    result.state = JsonFile::State::ok;
  } catch (const nlohmann::json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without its tag.
    std::string what = e.what();
    if (const auto tag_end = what.find("] "); what.starts_with("[") && tag_end != std::string::npos)
      what.erase(0, tag_end + 2);
    result.state = JsonFile::State::damaged;
    result.problem = "not valid JSON: " + what;
  }
  return result;
}

std::string keep_damaged_aside(const std::filesystem::path& file) {
  const SetAside moved = set_aside_damaged(file);
  if (moved.aside.empty()) return "it could not be kept aside: " + moved.error;
  return "it is kept as " + moved.aside.string();
}

std::optional<std::string> write_file_atomically(const std::filesystem::path& file,
                                                 const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered bytes out now, so a full disk shows in the test below and not in the
    // destructor, which reports nothing. The block then closes the stream before the rename.
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return fmt::format("{} cannot be written", temporary.string());
    }
  }
  std::error_code error;
  // Until this succeeds the old `file` is untouched, so a failure costs only the new text.
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return fmt::format("{} cannot be replaced: {}", file.string(), error.message());
  }
  return std::nullopt;
}

std::string json_text(const nlohmann::json& value) {
  return value.dump();
}

}  // namespace sk
