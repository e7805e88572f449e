#include "core/price_record.h"

#include "platform/runtime/game_object.h"

namespace sk {

template <Mode M>
void PriceRecordT<M>::visit(FieldVisitor& v) {
  v("costitem", costitem);
  v("marketprice", marketprice);
  v("SetOwn_Price", SetOwn_Price);
  v("pricenew", pricenew);
  v("ItemImage", ItemImage);
  v("ItemName", ItemName);
}

template <Mode M>
PriceRecordT<M>* price_record(const Prefab& asset) {
  GameObject* root = asset.root.get();
  return root != nullptr ? root->get_component<PriceRecordT<M>>() : nullptr;
}

template class PriceRecordT<Mode::grocery>;
template class PriceRecordT<Mode::electronics>;
template PriceRecordT<Mode::grocery>* price_record<Mode::grocery>(const Prefab&);
template PriceRecordT<Mode::electronics>* price_record<Mode::electronics>(const Prefab&);

}  // namespace sk
