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
///    "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath", "isOptional"}]}]}
/// Each map's and action's "name" and each binding's "path" and "action" must be there; other
/// fields default to empty text or false. Files of the older layout are read too: without the
/// asset's "name", without an action's "type" (then "passThrough": true makes a pass-through,
/// an expected "Button" a button, anything else a value), with "expectedControlLayout" and
/// "modifiers" for "expectedControlType" and "interactions". A composite binding ("2DVector",
/// "Dpad", "1DAxis" with their parameters) takes the part bindings that follow it. Unknown
/// fields are ignored. Malformed JSON, a missing field or one of the wrong type, an unknown
/// action type, interaction, processor, composite or part, a part without its composite, a
/// composite without parts, a duplicate map, action or scheme name, a binding to an action its
/// map lacks, a group no scheme has, or interactions given both to a binding and its action is
/// an error naming the map, action, binding or scheme and the field. A composite's parts keep
/// their groups, checked as the other bindings' are. A message quotes the file's text short,
/// with any byte that is not valid UTF-8 escaped.
InputResult<InputActionAssetDef> parse_action_asset(std::string_view json_text);

}  // namespace sk
