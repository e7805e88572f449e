#pragma once
// A button drawn over the shop that raises a key: the pick-up, throw and place buttons.
#include <string>

#include "platform/controls/screen_control.h"

namespace sk {

/// Gives the world's on-screen controls a button named `button_name` (empty: its object's name)
/// that raises the key `control_path` names ("<Keyboard>/e"). The front end presses it by name
/// while the player's finger is on it. Added when first enabled; a button of that name already
/// there (the scene was opened before) is kept. A path that names no key is logged and adds
/// nothing.
class OnScreenButton : public ScreenControl {
 public:
  static constexpr const char* kTypeName = "OnScreenButton";
  static constexpr const char* kKeyboardPrefix = "<Keyboard>/";

  std::string control_path;
  std::string button_name;
  std::string caption;  // the word under its letter on the screen ("pick up"); empty: its name

  /// The name the front end presses it by.
  std::string name() const;

  /// A finger on the button holds its key; lifting it lets go.
  void press_down() override;
  void press_up() override;

  void on_enable() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
