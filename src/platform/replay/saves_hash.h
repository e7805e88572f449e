#pragma once
// A fingerprint of the shop's saved snapshots (the saves folder a game was recorded from).
#include <cstdint>
#include <filesystem>

namespace sk {

/// Every snapshot's name and body in `saves_folder`'s database, in name order. No database, or
/// one with no snapshots, hashes as empty; one that cannot be read hashes as that.
std::uint64_t hash_saves(const std::filesystem::path& saves_folder);

}  // namespace sk
