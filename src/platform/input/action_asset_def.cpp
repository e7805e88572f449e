/*
 * Gives each action type its name as asset files spell it; a value outside the enum gives empty
 * text.
 */
#include "platform/input/action_asset_def.h"

namespace sk {

std::string_view action_type_name(InputActionType type) {
  switch (type) {
    case InputActionType::button:
      return "Button";
    case InputActionType::value:
      return "Value";
    case InputActionType::pass_through:
      return "PassThrough";
  }
  return "";
}

}  // namespace sk
