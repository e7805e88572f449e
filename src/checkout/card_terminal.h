#pragma once
// The card terminal: the player types the bill on its keypad and confirms.
#include <string>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/text.h"

namespace sk {

/// On the card panel the counter opens for a card payment. An entry that matches the bill to
/// one decimal completes the payment; a wrong one shows `notify_` and is cleared. While the
/// entry matches, the OK button's animation hints at it.
template <Mode M>
class CardTerminalT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "cardpayment_device" : "cardpayment_deviceElec";

  Ref<Text> displaytext;     // the entry as typed
  std::string currentinput;  // the entry; empty at creation and after OK or clear
  ObjectRef notify_;         // shown when OK finds a wrong amount
  ObjectRef okBtn;           // the OK button, may be absent
  float values = 0.0f;       // the entry as a number
  double d1 = 0.0;           // the counter's bill rounded to 1 decimal, half to even
  double d2 = 0.0;           // `values` rounded to 1 decimal, half to even

  /// A keypad key: appends its text to the entry.
  void inputnumber(const std::string& number);
  /// The clear key: empties the entry.
  void clearinput();
  /// OK: completes the card payment when the entry matches the bill. An entry that is empty
  /// or no number does nothing at all.
  void checkok();

  void on_enable() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  /// Reads the entry into `values`, `d1` and `d2`; false when it is no number.
  bool read_entry();
  void show_entry();
  void set_hint(bool on);
};

using cardpayment_device = CardTerminalT<Mode::grocery>;
using cardpayment_deviceElec = CardTerminalT<Mode::electronics>;

extern template class CardTerminalT<Mode::grocery>;
extern template class CardTerminalT<Mode::electronics>;

}  // namespace sk
