#pragma once
// Text from a file, quoted in a message: readable, safe to print and short.
#include <cstddef>
#include <string>
#include <string_view>

namespace sk {

/// `text` with every byte that is not part of valid UTF-8, and every control character,
/// written as \xNN (a backslash as \\), so a message never carries a file's raw bytes.
std::string escaped_text(std::string_view text);

/// Whether every byte of `text` belongs to a valid UTF-8 character.
bool is_valid_utf8(std::string_view text);

/// escaped_text of the first `max_chars` characters of `text`, with "..." when it is longer.
std::string text_excerpt(std::string_view text, std::size_t max_chars = 48);

}  // namespace sk
