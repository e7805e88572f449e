/*
 * Lists the names of unsaved values and shop snapshots, each group with its count and plural, and
 * sets that list into the warning text.
 */
#include "app/desktop/unsaved_notice.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace sk::desktop {

std::string unsaved_message(const Unsaved& unsaved) {
  if (unsaved.empty()) return {};
  std::string waiting;
  if (!unsaved.values.empty())
    waiting = fmt::format("{} value{} ({})", unsaved.values.size(),
                          unsaved.values.size() == 1 ? "" : "s", fmt::join(unsaved.values, ", "));
  // The joining " and " is added only when values came first: value x with snapshots a and b gives
  // "1 value (x) and 2 shop snapshots (a, b)".
  if (!unsaved.snapshots.empty())
    waiting += fmt::format("{}{} shop snapshot{} ({})", waiting.empty() ? "" : " and ",
                           unsaved.snapshots.size(), unsaved.snapshots.size() == 1 ? "" : "s",
                           fmt::join(unsaved.snapshots, ", "));
  return fmt::format(
      "Not saved yet: the disk refuses the game's writes (is it full?). Waiting to be saved: {}. "
      "They are saved as soon as the disk takes them; quitting now loses them.",
      waiting);
}

}  // namespace sk::desktop
