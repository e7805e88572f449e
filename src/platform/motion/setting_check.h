#pragma once
// Checks for motion settings that come from scene data: a bad value is refused with a warning
// and the caller keeps what it had.
#include <string_view>

namespace sk {

/// True when `value` is a finite number >= 0. Otherwise logs a warning that names `owner`,
/// `setting` and the refused value, and returns false.
bool accept_non_negative(float value, std::string_view owner, std::string_view setting);

}  // namespace sk
