/*
 * Decides whether an address may be opened and makes addresses fit for log lines. The scheme is
 * checked first, then each character, then the host, and the first failure supplies the reason.
 */
#include "platform/services/web_address.h"

#include <fmt/format.h>

namespace sk {
namespace {
constexpr std::string_view kShellCharacters = ";|`$<>\\\"'";

// The prefix must be given in lower case, because only the text is folded.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Taking unsigned char matters where char is signed: a byte such as 0xC3 would otherwise be
// negative and pass for a control character.
bool is_control(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}
}  // namespace

std::optional<std::string> web_address_refusal(std::string_view address) {
  if (address.empty()) return "no address is set";
  std::size_t scheme = 0;
  if (starts_with_ignoring_case(address, "https://"))
    scheme = 8;
  else if (starts_with_ignoring_case(address, "http://"))
    scheme = 7;
  else
    return "only http:// and https:// addresses are opened";
  for (const char c : address) {
    if (is_control(static_cast<unsigned char>(c))) return "the address holds a control character";
    if (c == ' ') return "the address holds a space";
    if (kShellCharacters.find(c) != std::string_view::npos)
      return fmt::format("the address holds '{}'", c);
  }
  if (scheme == address.size() || address[scheme] == '/') return "the address names no host";
  return std::nullopt;
}

std::string printable_address(std::string_view address) {
  std::string out;
  out.reserve(address.size());
  for (const char c : address) {
    // A newline comes out as the four characters \x0a, so it cannot split a log line.
    if (is_control(static_cast<unsigned char>(c)))
      out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    else
      out += c;
  }
  return out;
}

}  // namespace sk
