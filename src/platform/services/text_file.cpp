/*
 * Loads a whole file as bytes, comparing its size with the limit first so that an oversized file
 * is refused before it is opened.
 */
#include "platform/services/text_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

namespace sk {

Result<std::string> read_text_file(const std::filesystem::path& file, std::size_t max_bytes) {
  std::error_code error;
  // With an error_code argument a missing file is reported through error instead of an exception.
  const auto size = std::filesystem::file_size(file, error);
  if (error) return Error{"cannot be read"};
  if (size > max_bytes)
    return Error{
        fmt::format("{} bytes, more than the {} a file of the game may hold", size, max_bytes)};
  // Binary mode keeps line endings exactly as stored.
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"cannot be read"};
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Error{"cannot be read"};
  return text;
}

}  // namespace sk
