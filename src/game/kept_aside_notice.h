#pragma once
// What the player is told when the shop's saved files were found damaged at start and set
// aside: what that means for the shop, and where the old files are kept.
#include <filesystem>
#include <string>

#include "platform/store/sqlite_store.h"

namespace sk {

/// The store's opening (its outcome and copy) and the copy of the saves, if any, told to the
/// player in a line each; empty when nothing was set aside.
std::string kept_aside_notice(StoreOpenOutcome store_outcome,
                              const std::filesystem::path& store_copy,
                              const std::filesystem::path& saves_copy);

}  // namespace sk
