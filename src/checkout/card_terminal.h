#pragma once
// The card terminal: the player types the bill on its keypad and confirms.
#include <string>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

/// On the card panel the counter opens for a card payment. An entry that matches the bill to
/// the cent, as the counter shows it, completes the payment; a wrong one shows `notice_panel` and
/// is cleared. While the entry matches, the OK button's animation hints at it.
template <Mode M>
class CardTerminalT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCardTerminal" : "ElectronicsCardTerminal";

  Ref<Text> display_text;      // the entry as typed, after its caption
  std::string typed_entry;     // the entry; empty at creation and after OK or clear
  ObjectRef notice_panel;      // shown when OK finds a wrong amount
  ObjectRef ok_button;         // the OK button, may be absent
  float typed_amount = 0.0f;   // the entry as a number
  double bill_rounded = 0.0;   // the counter's bill rounded to the cent, half to even
  double typed_rounded = 0.0;  // `typed_amount` rounded to the cent, half to even

  /// A keypad key: appends its text to the entry.
  void type_key(const std::string& number);
  /// The clear key: empties the entry.
  void clear_entry();
  /// OK: completes the card payment when the entry matches the bill. An entry that is empty
  /// or no number does nothing at all.
  void confirm_entry();

  void on_enable() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  /// Reads the entry into `typed_amount`, `bill_rounded` and `typed_rounded`; false when it is no
  /// number.
  bool read_entry();
  void show_entry();
  void set_hint(bool on);
};
extern template class CardTerminalT<Mode::grocery>;
extern template class CardTerminalT<Mode::electronics>;

}  // namespace sk
