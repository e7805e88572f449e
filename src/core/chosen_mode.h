#pragma once
// The mode the player chose last in the menu. It lives below the menu so that the components
// that pay into "the shop chosen" (the video rewards) need not reach up to the menu for it.

namespace sk {

struct ChosenMode {
  /// For the whole process: 0 the electronics shop, any other value the grocery (as
  /// `mode_from_currentmode` reads it). The menu's mode buttons write it.
  static inline int number = 0;
};

}  // namespace sk
