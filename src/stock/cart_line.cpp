#include "stock/cart_line.h"

#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "scenes/sound_board.h"
#include "stock/order_store.h"

namespace sk {
namespace {
template <Mode M>
OrderStoreT<M>* store_of(const char* line) {
  OrderStoreT<M>* store = OrderStoreT<M>::Instance.get();
  if (store == nullptr)
    Log::error(fmt::format("{}: no {} in the scene", line, OrderStoreT<M>::kTypeName));
  return store;
}
}  // namespace

template <Mode M>
int CartLineT<M>::limit() const {
  if constexpr (M == Mode::electronics)
    if (world().store().get_int(keys_for(M).guideplayer) != 1) return kMaxBoxesElecGuide;
  return kMaxBoxes;
}

template <Mode M>
void CartLineT<M>::show_count() {
  if (Text* text = BuyProduct_Amounttxt.get()) text->text = fmt::format("{}", numberofProducts);
}

template <Mode M>
void CartLineT<M>::Addto_chart() {
  if (numberofProducts > 0) return;
  auto* store = store_of<M>(kTypeName);
  if (store == nullptr) return;
  numberofProducts = 1;
  show_count();
  store->add_box(ProductPrefeb, costproduct);
  if (world().store().get_int(keys_for(M).guideplayer) != 1) store->point_guide_at_buy();
  AudioManager::play(&AudioManager::picked_);
}

template <Mode M>
void CartLineT<M>::AddProduct_() {
  if (numberofProducts >= limit()) return;
  auto* store = store_of<M>(kTypeName);
  if (store == nullptr) return;
  numberofProducts += 1;
  show_count();
  store->add_box(ProductPrefeb, costproduct);
  if (world().store().get_int(keys_for(M).guideplayer) != 1) store->point_guide_at_buy();
  AudioManager::play(&AudioManager::picked_);
}

template <Mode M>
void CartLineT<M>::RemoveProduct_() {
  if (numberofProducts <= 0) return;
  auto* store = store_of<M>(kTypeName);
  if (store == nullptr) return;
  numberofProducts -= 1;
  store->remove_box(ProductPrefeb, costproduct);
  show_count();
  AudioManager::play(&AudioManager::Clear_);
  if constexpr (M == Mode::electronics)
    if (world().store().get_int(keys_for(M).guideplayer) != 1) store->point_guide_at_buy();
}

template <Mode M>
void CartLineT<M>::clearproduc() {
  numberofProducts = 0;
  show_count();
  AudioManager::play(&AudioManager::Clear_);
}

template <Mode M>
void CartLineT<M>::visit(FieldVisitor& v) {
  v("BuyProduct_Amounttxt", BuyProduct_Amounttxt);
  v("costproduct", costproduct);
  v("numberofProducts", numberofProducts);
  v("ProductPrefeb", ProductPrefeb);
  v.method("Addto_chart", [this] { Addto_chart(); });
  v.method("AddProduct_", [this] { AddProduct_(); });
  v.method("RemoveProduct_", [this] { RemoveProduct_(); });
  v.method("clearproduc", [this] { clearproduc(); });
}

template class CartLineT<Mode::grocery>;
template class CartLineT<Mode::electronics>;

}  // namespace sk
