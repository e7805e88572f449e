#pragma once
// A short, printable piece of text from outside the game, for a message: a value read from a
// file may be megabytes long or hold bytes no terminal should get.
#include <cstddef>
#include <string>
#include <string_view>

namespace sk {

/// What a message may quote of one value, in characters.
inline constexpr std::size_t kExcerptChars = 80;

/// The first `max_chars` characters of `text`, "..." after them when there are more. Valid
/// UTF-8 stays as it is; control characters and bytes that are not UTF-8 are written as \xNN.
std::string text_excerpt(std::string_view text, std::size_t max_chars = kExcerptChars);

}  // namespace sk
