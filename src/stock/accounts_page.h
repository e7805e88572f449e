#pragma once
// The laptop store's accounts page: the last days as bars of takings, costs and profit, the
// items sold per product over those days, and the totals, read from the stored accounts each
// time the page opens. It lives on the store's panel: the page's tab shows once the guide is
// over.
#include <vector>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class AccountsPageT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryAccountsPage" : "ElectronicsAccountsPage";
  static constexpr Mode kMode = M;

  ObjectRef page;         // the accounts page, over the store's panel while it is open
  ObjectRef store_panel;  // the store's panel, hidden while the page is open
  ObjectRef tab;          // the store's tab that opens the page
  ObjectRef title_text;   // "The last 7 days"
  std::vector<ObjectRef> takings_bars;  // one per day shown, oldest on the left
  std::vector<ObjectRef> cost_bars;
  std::vector<ObjectRef> profit_bars;
  std::vector<ObjectRef> day_labels;
  std::vector<ObjectRef> item_texts;  // per product: its name and the items sold
  std::vector<ObjectRef> item_bars;   // per product: filled by its share of the most sold
  ObjectRef totals_text;

  /// The tab: the store's panel gives way to the page, drawn from the stored accounts.
  void open_page();
  /// The page's back button: the store's panel again.
  void close_page();

  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  void draw();
};
extern template class AccountsPageT<Mode::grocery>;
extern template class AccountsPageT<Mode::electronics>;

}  // namespace sk
