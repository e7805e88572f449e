#pragma once
// A fingerprint of a folder's files (the shipped content a game was recorded with).
#include <cstdint>
#include <filesystem>

namespace sk {

/// FNV-1a over every regular file under `folder`, in byte order of their relative paths: each
/// path and its bytes. A missing folder hashes as empty.
std::uint64_t hash_folder(const std::filesystem::path& folder);

}  // namespace sk
