#pragma once
// The sign on the shop door: a tap opens or closes the shop to customers.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class OpenSignT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryOpenSign" : "ElectronicsOpenSign";
  static constexpr Mode kMode = M;
  /// Played for opening and for closing alike.
  static constexpr const char* kAnimationState = "shopopen_close";

  ObjectRef open_text;       // the "open" face
  ObjectRef closed_text;     // the "closed" face
  ObjectRef sign_animation;  // the object carrying the sign's animation
  bool toggle = false;       // the sign shows open

  /// The player tapped the sign. After the guide it toggles the shop and stores the state;
  /// during the guide it answers only at its step, where it opens the shop.
  void interact();
  /// Same as a tap.
  void unlock_toggle();
  /// Turns the sign to open or closed after the guide, as a tap turns it, whatever it showed:
  /// the end of a shop's day closes it, the next day opens it again.
  void turn(bool open);

  void start() override;
  void visit(FieldVisitor& v) override;

 private:
  void show(bool open);
};
extern template class OpenSignT<Mode::grocery>;
extern template class OpenSignT<Mode::electronics>;

}  // namespace sk
