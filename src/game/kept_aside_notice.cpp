#include "game/kept_aside_notice.h"

#include <fmt/format.h>

namespace sk {

std::string kept_aside_notice(StoreOpenOutcome store_outcome,
                              const std::filesystem::path& store_copy,
                              const std::filesystem::path& saves_copy) {
  std::string text;
  if (!store_copy.empty()) {
    // A store replaced whole starts a new shop; one kept in use lost only a part.
    text = store_outcome == StoreOpenOutcome::replaced_damaged
               ? fmt::format(
                     "The shop's saved game was damaged, so a new shop was started. The "
                     "old file is kept as {}",
                     store_copy.string())
               : fmt::format(
                     "Part of the shop's saved game could not be read and was left out. "
                     "The files as they were are kept as {}",
                     store_copy.string());
  }
  if (!saves_copy.empty()) {
    if (!text.empty()) text += '\n';
    text += fmt::format(
        "The saved shelves and boxes were damaged, so they start afresh. The old file is kept "
        "as {}",
        saves_copy.string());
  }
  return text;
}

}  // namespace sk
