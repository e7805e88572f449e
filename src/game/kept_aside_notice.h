#pragma once
// What the player is told when the shop's saved files were found damaged at start and set
// aside: what that means for the shop, and where the old files are kept.
#include <filesystem>
#include <string>

namespace sk {

/// One of the shop's files as its opening left it.
struct KeptAside {
  std::filesystem::path copy;  ///< where the damaged file was kept; empty if it was not
  bool replaced = false;       ///< damaged whole, and a new one took its place
};

/// The store's and the saves' files set aside, told to the player in a line each; empty when
/// nothing was.
std::string kept_aside_notice(const KeptAside& store, const KeptAside& saves);

}  // namespace sk
