#pragma once
// The names snapshots are kept under in the save database.
#include <string>
#include <string_view>

#include "platform/services/result.h"

namespace sk {

/// `name` as a snapshot key. Refused unless it is a plain name (not empty, no folder part, not
/// "." or "..", no NUL), and refused when it has the form of a copy kept aside
/// ("<name>.damaged-N"), so a save can never replace a damaged snapshot kept for a look later.
Result<std::string> snapshot_key(std::string_view name);

/// The name a damaged snapshot `key` is kept aside under: "<key>.damaged-<n>".
std::string damaged_key(std::string_view key, int n);

}  // namespace sk
