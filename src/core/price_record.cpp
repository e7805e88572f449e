/*
 * Lists a price record's fields for the visitor and fetches the record from the root object of a
 * price asset.
 */
#include "core/price_record.h"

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

template class PriceRecordT<Mode::grocery>;
template class PriceRecordT<Mode::electronics>;
// The function template's body is visible only here, so each mode needs its own instantiation or
// callers elsewhere would not link.
template PriceRecordT<Mode::grocery>* price_record<Mode::grocery>(const Prefab&);
template PriceRecordT<Mode::electronics>* price_record<Mode::electronics>(const Prefab&);

}  // namespace sk
