#pragma once
// Text from outside the game, quoted in a message: readable, safe to print and short. A value
// read from a file may be megabytes long or hold bytes no terminal should get.
#include <cstddef>
#include <string>
#include <string_view>

namespace sk {

/// What a message may quote of one value, in characters.
inline constexpr std::size_t kExcerptChars = 80;
/// Of a name, where one message quotes several (an action asset's map, binding and action).
inline constexpr std::size_t kNameExcerptChars = 48;

/// `text` with every byte that is not part of valid UTF-8, and every control character,
/// written as \xnn (a backslash as \\), so a message never carries a file's raw bytes.
std::string escaped_text(std::string_view text);

/// Whether every byte of `text` belongs to a valid UTF-8 character.
bool is_valid_utf8(std::string_view text);

/// escaped_text of the first `max_chars` characters of `text`, with "..." when it is longer.
std::string text_excerpt(std::string_view text, std::size_t max_chars = kExcerptChars);

}  // namespace sk
