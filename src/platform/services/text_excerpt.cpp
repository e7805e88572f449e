#include "platform/services/text_excerpt.h"

#include <fmt/format.h>

namespace sk {
namespace {

// The length of the valid UTF-8 character at the start of `text`, or 0 when its first byte
// starts none (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t utf8_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return length;
}

// Escapes up to `max_chars` characters of `text`; whether any were left over.
bool escape_into(std::string& out, std::string_view text, std::size_t max_chars) {
  std::size_t chars = 0;
  while (!text.empty()) {
    if (chars == max_chars) return true;
    ++chars;
    const std::size_t length = utf8_length(text);
    const auto first = static_cast<unsigned char>(text[0]);
    if (length == 0 || (length == 1 && (first < 0x20 || first == 0x7f))) {
      out += fmt::format("\\x{:02x}", first);
      text.remove_prefix(1);
    } else if (first == '\\') {
      out += "\\\\";
      text.remove_prefix(1);
    } else {
      out += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return false;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = utf8_length(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string escaped_text(std::string_view text) {
  std::string out;
  escape_into(out, text, text.size());
  return out;
}

std::string text_excerpt(std::string_view text, std::size_t max_chars) {
  std::string out;
  if (escape_into(out, text, max_chars)) out += "...";
  return out;
}

}  // namespace sk
