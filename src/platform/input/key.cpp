/*
 * Translates between keys and their control names through one table indexed by the key's number,
 * so both directions agree.
 */
#include "platform/input/key.h"

#include <array>

#include "platform/input/text_compare.h"

namespace sk {
namespace {

// The order must follow the Key enum: "0" is entry 26, as is Key::digit0. Surplus names do not
// compile, but a forgotten one leaves an empty name at the end.
constexpr std::array<std::string_view, key_count> kNames = {
    "a",          "b",       "c",         "d",         "e",          "f",         "g",
    "h",          "i",       "j",         "k",         "l",          "m",         "n",
    "o",          "p",       "q",         "r",         "s",          "t",         "u",
    "v",          "w",       "x",         "y",         "z",          "0",         "1",
    "2",          "3",       "4",         "5",         "6",          "7",         "8",
    "9",          "space",   "enter",     "escape",    "tab",        "backspace", "leftShift",
    "rightShift", "upArrow", "downArrow", "leftArrow", "rightArrow",
};

}  // namespace

std::string_view key_name(Key key) {
  return kNames[key_index(key)];
}

std::optional<Key> key_from_name(std::string_view name) {
  for (std::size_t i = 0; i < key_count; ++i)
    if (equals_ignoring_case(kNames[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace sk
