#pragma once
// One field of a component as the snapshot writes it.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/fields.h"
#include "platform/runtime/game_object.h"

namespace sk {

/// The save id of an object the snapshot holds; null for one it does not.
using SaveIdOf = std::function<const std::string*(const GameObject&)>;

struct EncodedField {
  nlohmann::json value;
  /// Why the field is left out of the snapshot (it refers to an object the snapshot does not
  /// hold); empty when `value` is written. A left-out field keeps its scene or template value
  /// on restore.
  std::string dropped;
};

EncodedField encode_field(const FieldRef& field, const SaveIdOf& id_of);

}  // namespace sk
