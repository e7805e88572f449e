#pragma once
// The price panel, opened from a shelf's price label: the product's cost, market price and
// selling price, with the slider that sets the selling price.
#include "core/gameplay_manager.h"
#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/slider.h"
#include "platform/runtime/ui/text.h"

namespace sk {

template <Mode M>
class PriceRecordT;

/// Sits beside the gameplay manager; the products' price records are the manager's.
template <Mode M>
class PricePanelT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryPricePanel" : "ElectronicsPricePanel";
  static constexpr Mode kMode = M;

  ObjectRef panel;  // the panel itself, shown by a tap on a price label
  Ref<Text> cost_text;
  Ref<Text> market_price_text;
  Ref<Text> new_price_text;
  Ref<Text> profit_text;
  Ref<Slider> price_slider;
  Ref<Image> product_icon;
  int product = 0;               // product index the panel shows
  float profit_per_item = 0.0f;  // last profit per item shown

  /// The price panel of the running gameplay scene, if it has one.
  static PricePanelT* of_scene();

  /// Opens the panel on the product of the shelf whose label the player looks at; a shelf that
  /// never held a product leaves the panel as it was.
  void open_for_tapped_shelf();
  /// Fills the panel for product `product_index` and refreshes every shelf label.
  void show_price_of_product(int product_index);
  /// The player moved the price slider: its value becomes the product's selling price, and is
  /// kept for the next start. During the guide the first move takes the guide on to opening
  /// the shop.
  void take_slider_price();

  /// The selling prices the player set before come back; one the slider could not show is
  /// named in the log and the shop's own price is kept.
  void on_enable() override;
  void visit(FieldVisitor& v) override;

 private:
  void refresh_shelf_labels();
  PriceRecordT<M>* record_of(int product_index) const;
  /// The highest price the slider offers for `record`.
  float highest_price(const PriceRecordT<M>& record) const;

  // The panel's own refill of the slider is not a move of the player's.
  bool filling_ = false;
};
extern template class PricePanelT<Mode::grocery>;
extern template class PricePanelT<Mode::electronics>;

/// The price panel beside `manager`; the scene must have one.
template <Mode M>
PricePanelT<M>& price_panel_of(GameplayManager<M>& manager) {
  return component_beside<PricePanelT<M>>(manager);
}

}  // namespace sk
