#pragma once
// What the shop pays for one product, a reference market price and the player's selling price.
#include <string>

#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

/// One product's price record: an authored asset (a template file holding one object with
/// this component), loaded once and shared by every holder, so the selling price the player
/// sets reaches every shelf label and counter item. The price panel keeps the player's selling
/// price in the store and puts it back at the next start.
template <Mode M>
class PriceRecordT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryPriceRecord" : "ElectronicsPriceRecord";

  float cost = 0.0f;              // the shop's cost of one item, the lowest selling price
  float market_price = 0.0f;      // a reference price shown in the price panel
  float selling_price = 0.0f;     // the player's selling price, changed only by the price panel
  float unused_new_price = 0.0f;  // not used
  std::string icon;               // the product's icon
  std::string item_name;          // not used

  void visit(FieldVisitor& v) override;
};
/// The record of a price asset, or null when the asset is missing or holds another mode's record.
template <Mode M>
PriceRecordT<M>* price_record(const Prefab& asset);

/// The product index of a price record asset by its template's name ("ApplePrice" is the
/// grocery's 0), or -1.
int product_of_price_asset(Mode mode, const Prefab& asset);

extern template class PriceRecordT<Mode::grocery>;
extern template class PriceRecordT<Mode::electronics>;

}  // namespace sk
