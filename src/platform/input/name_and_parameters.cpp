/*
 * Turns a list such as "Press(behavior=2);Tap" into names and parameters in two passes. The first
 * cuts the text into trimmed views and checks that parentheses pair up without nesting; the second
 * takes each piece apart, relying on that check. Pieces are views into the caller's text, and
 * strings are copied out only for the result. The first error ends the parse, with no partial
 * list.
 */
#include "platform/input/name_and_parameters.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/services/text_excerpt.h"

namespace sk {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

/// The entries of the list, cut at separators that lie outside parentheses.
InputResult<std::vector<std::string_view>> split_entries(std::string_view text) {
  std::vector<std::string_view> entries;
  bool inside = false;
  std::size_t start = 0;
  // Runs one step past the end, where a made-up ',' closes the last entry, so "A,B" yields both
  // through the same branch.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ',';
    if (c == '(' && inside)
      return InputError{fmt::format("'{}': '(' inside '(...)'", text_excerpt(text))};
    if (c == ')' && !inside)
      return InputError{fmt::format("'{}': ')' without '('", text_excerpt(text))};
    if (c == '(' || c == ')') {
      inside = c == '(';
    } else if ((c == ',' || c == ';') && !inside) {
      entries.push_back(trimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (inside) return InputError{fmt::format("'{}': '(' without ')'", text_excerpt(text))};
  // A list may end with a separator, or be nothing but spaces.
  if (!entries.empty() && entries.back().empty()) entries.pop_back();
  return entries;
}

InputResult<NameAndParameters> parse_entry(std::string_view entry, std::string_view whole) {
  NameAndParameters parsed;
  const auto open = entry.find('(');
  parsed.name = trimmed(entry.substr(0, open));
  if (parsed.name.empty())
    return InputError{fmt::format("'{}': an entry has no name", text_excerpt(whole))};
  if (open == std::string_view::npos) return parsed;
  // A '(' here has its ')' somewhere, so only its place is checked: "A(x=1)(y=2)" fails because
  // the first ')' is not last.
  if (entry.find(')') != entry.size() - 1)
    return InputError{
        fmt::format("'{}': text after ')' must start the next entry", text_excerpt(whole))};

  const std::string_view list = entry.substr(open + 1, entry.size() - open - 2);
  if (trimmed(list).empty()) return parsed;
  // The `<=` lets a trailing comma produce an empty item, so "a=1," is an error here, although a
  // trailing separator between entries is accepted. Only ',' separates parameters: "a=1;b=2" is
  // one parameter `a` with the value "1;b=2".
  for (std::size_t start = 0; start <= list.size();) {
    const auto end = std::min(list.find(',', start), list.size());
    const std::string_view item = list.substr(start, end - start);
    const auto equals = item.find('=');
    const auto name = trimmed(item.substr(0, equals));
    if (equals == std::string_view::npos || name.empty())
      return InputError{fmt::format("'{}': parameter '{}' is not name=value", text_excerpt(whole),
                                    text_excerpt(trimmed(item)))};
    parsed.parameters.push_back({std::string(name), std::string(trimmed(item.substr(equals + 1)))});
    start = end + 1;
  }
  return parsed;
}

}  // namespace

InputResult<std::vector<NameAndParameters>> parse_name_and_parameters(std::string_view text) {
  auto pieces = split_entries(text);
  if (!pieces) return InputError{pieces.error()};
  std::vector<NameAndParameters> entries;
  for (std::string_view piece : *pieces) {
    auto entry = parse_entry(piece, text);
    if (!entry) return InputError{entry.error()};
    entries.push_back(std::move(entry.value()));
  }
  return entries;
}

}  // namespace sk
