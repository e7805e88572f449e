#pragma once
// One field of a component read back from a snapshot.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/fields.h"
#include "platform/runtime/game_object.h"
#include "platform/services/result.h"

namespace sk {

/// What a snapshot's names stand for while it is restored.
class SnapshotLookup {
 public:
  virtual ~SnapshotLookup() = default;
  /// The object saved under `id`, in the scene or about to join it; null when there is none.
  virtual GameObject* object(std::string_view id) const = 0;
  virtual Result<Prefab> prefab(std::string_view name) const = 0;
  /// Whether a component type of that name exists (for bound calls).
  virtual bool knows_component(std::string_view type) const = 0;
};

struct FieldRead {
  enum class Status {
    ok,
    unresolved,  ///< well formed, but it refers to an object that is not there: left as it was
    bad,         ///< does not fit the field
  };
  Status status = Status::ok;
  std::string at;       ///< the list element concerned ("[2]"), if any
  std::string message;  ///< what is wrong
};

/// Checks `value` against the field. With `apply` it also sets the field; call it so only after
/// the same check without `apply` said ok, so a bad value never leaves a field half written.
/// A check leaves the field as it was.
FieldRead read_field(const FieldRef& field, const nlohmann::json& value,
                     const SnapshotLookup& lookup, bool apply);

}  // namespace sk
