#pragma once
// Closing the game mid-day (the window's close, a signal, the phone or the session ending)
// keeps the day as the pause button does.
namespace sk {

/// Saves the shop of the running world, if a shop runs, as its pause button does: the snapshot
/// of the shop once its guide is over (the stored values are written as they change). True
/// when a shop ran.
bool keep_the_day();

}  // namespace sk
