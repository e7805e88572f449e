#pragma once
// Reading a snapshot written by an earlier version of the game: component types and field keys
// that were renamed since are put back under their present names before the snapshot is read.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace sk {

struct SnapshotRenames {
  using Names = std::map<std::string, std::string, std::less<>>;
  Names types;                                       ///< former component type -> present
  std::map<std::string, Names, std::less<>> fields;  ///< by present type: former key -> present
};

/// A snapshot of an earlier version (1 up to kSnapshotVersion - 1) gets, in place, the present
/// name of every component "type" (also in references to components) and of every field key of
/// that type that `renames` lists, and the present version. A field written under both its
/// former and its present key keeps the present one. Any other version, and what is not a
/// snapshot's shape, is left alone for the reader to report.
void upgrade_snapshot(nlohmann::json& doc, const SnapshotRenames& renames);

}  // namespace sk
