#pragma once
// Reading an action asset from the JSON text of an ".inputactions" file.
#include <string_view>

#include "platform/input/action_asset_def.h"
#include "platform/input/input_result.h"

namespace sk {

/// Parses and checks an asset:
///   {"name", "maps": [{"name", "id", "actions": [{"name", "type", "id", "expectedControlType",
///    "processors", "interactions", "initialStateCheck"}], "bindings": [{"name", "id", "path",
///    "interactions", "processors", "groups", "action", "isComposite", "isPartOfComposite"}]}],
///    "controlSchemes": [{"name", ...}]}
/// The asset's "name", each map's and action's "name", each action's "type" and each binding's
/// "path" and "action" must be there; other fields default to empty text or false. Unknown
/// fields are ignored. Malformed JSON, a missing field or one of the wrong type, an unknown
/// action type, interaction or processor, a duplicate map or action name, a binding to an
/// action its map lacks, or a composite binding is an error naming the map, action or binding
/// and the field.
InputResult<InputActionAssetDef> parse_action_asset(std::string_view json_text);

}  // namespace sk
