#pragma once
// The keys the game and its on-screen controls can name.
#include <cstddef>
#include <optional>
#include <string_view>

namespace sk {

/// A keyboard key. The name of each is its control name under "<Keyboard>/" ("r", "1",
/// "space", "leftShift", ...).
enum class Key : unsigned char {
  // clang-format off
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
  space, enter, escape, tab, backspace, left_shift, right_shift,
  up_arrow, down_arrow, left_arrow, right_arrow,
  // clang-format on
};

/// Number of keys; every Key is below it.
inline constexpr std::size_t key_count = static_cast<std::size_t>(Key::right_arrow) + 1;

constexpr std::size_t key_index(Key key) {
  return static_cast<std::size_t>(key);
}

/// The key's control name: "a".."z", "0".."9", "space", "enter", "escape", "tab",
/// "backspace", "leftShift", "rightShift", "upArrow", "downArrow", "leftArrow", "rightArrow".
std::string_view key_name(Key key);

/// The key with this control name, letter case ignored ("R" is `Key::r`); none for other text.
std::optional<Key> key_from_name(std::string_view name);

}  // namespace sk
