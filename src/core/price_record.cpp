/*
 * Finds the price record inside a loaded asset and works out from the asset's name which product
 * it prices.
 */
#include "core/price_record.h"

#include <string_view>

#include "platform/runtime/game_object.h"

namespace sk {

template <Mode M>
void PriceRecordT<M>::visit(FieldVisitor& v) {
  v("cost", cost);
  v("market_price", market_price);
  v("selling_price", selling_price);
  v("unused_new_price", unused_new_price);
  v("icon", icon);
  v("item_name", item_name);
}

template <Mode M>
PriceRecordT<M>* price_record(const Prefab& asset) {
  GameObject* root = asset.root.get();
  return root != nullptr ? root->get_component<PriceRecordT<M>>() : nullptr;
}

int product_of_price_asset(Mode mode, const Prefab& asset) {
  constexpr std::string_view kSuffix = "Price";
  const std::string_view name = asset.name;
  if (!name.ends_with(kSuffix)) return -1;
  // "ApplePrice" leaves "Apple", grocery index 0; a bare "Price" leaves an empty name, which
  // matches no product and gives -1.
  return product_index(mode, name.substr(0, name.size() - kSuffix.size()));
}

template class PriceRecordT<Mode::grocery>;
template class PriceRecordT<Mode::electronics>;
// The function template's body is visible only here, so each mode needs its own instantiation to
// link.
template PriceRecordT<Mode::grocery>* price_record<Mode::grocery>(const Prefab&);
template PriceRecordT<Mode::electronics>* price_record<Mode::electronics>(const Prefab&);

}  // namespace sk
