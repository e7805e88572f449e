#pragma once
// The heads-up display of a gameplay scene: the cash, the energy, the level and its bar. It
// follows the wallet, and a payment moves the level bar one tenth. Each change of the cash shows
// for a moment beside it ("+4.62"), so a payment is seen as it is made.
#include "core/mode.h"
#include "core/wallet.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class HudT : public Component {
 public:
  static constexpr const char* kTypeName = M == Mode::grocery ? "GroceryHud" : "ElectronicsHud";
  static constexpr Mode kMode = M;

  Ref<Text> cash_text;         // "0.00"
  Ref<Text> cash_change_text;  // "+4.62" or "-22.00" for a moment after the cash changes
  Ref<Text> energy_text;       // a plain number
  Ref<Text> level_text;
  Ref<Image> level_bar;    // filled in tenths
  ObjectRef bonus_given;   // shown at the guide's third tenth
  ObjectRef rating_panel;  // may be absent

  /// Shows the stored totals and starts following the wallet.
  void on_enable() override;
  void on_disable() override;
  void visit(FieldVisitor& v) override;

 private:
  void show(const WalletChange& change);
  void show_level(float progress);
  /// One tenth more on the bar; a full bar is the next level.
  void advance_level_progress();
  void offer_rating();
  void show_cash_change(Cents amount);
  Routine hide_cash_change_later();

  WalletListeners::Connection connection_ = 0;
};
extern template class HudT<Mode::grocery>;
extern template class HudT<Mode::electronics>;

}  // namespace sk
