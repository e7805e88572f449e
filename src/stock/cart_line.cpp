#include "stock/cart_line.h"

#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/order_store.h"

namespace sk {
namespace {
template <Mode M>
OrderStoreT<M>* store_of(const char* line) {
  OrderStoreT<M>* store = OrderStoreT<M>::instance.get();
  if (store == nullptr)
    Log::error(fmt::format("{}: no {} in the scene", line, OrderStoreT<M>::kTypeName));
  return store;
}
}  // namespace

template <Mode M>
int CartLineT<M>::limit() const {
  if constexpr (M == Mode::electronics)
    if (world().store().get_int(keys_for(M).guide_over) != 1) return kMaxBoxesElecGuide;
  return kMaxBoxes;
}

template <Mode M>
void CartLineT<M>::show_count() {
  if (Text* text = boxes_text.get()) text->text = fmt::format("{}", boxes);
}

template <Mode M>
void CartLineT<M>::add_to_cart() {
  if (boxes > 0) return;
  auto* store = store_of<M>(kTypeName);
  if (store == nullptr) return;
  boxes = 1;
  show_count();
  store->add_box(box_template, box_price);
  if (world().store().get_int(keys_for(M).guide_over) != 1) store->point_guide_at_buy();
  SoundBoard::play(&SoundBoard::picked_sound);
}

template <Mode M>
void CartLineT<M>::add_box() {
  if (boxes >= limit()) return;
  auto* store = store_of<M>(kTypeName);
  if (store == nullptr) return;
  boxes += 1;
  show_count();
  store->add_box(box_template, box_price);
  if (world().store().get_int(keys_for(M).guide_over) != 1) store->point_guide_at_buy();
  SoundBoard::play(&SoundBoard::picked_sound);
}

template <Mode M>
void CartLineT<M>::remove_box() {
  if (boxes <= 0) return;
  auto* store = store_of<M>(kTypeName);
  if (store == nullptr) return;
  boxes -= 1;
  store->remove_box(box_template, box_price);
  show_count();
  SoundBoard::play(&SoundBoard::clear_sound);
  if constexpr (M == Mode::electronics)
    if (world().store().get_int(keys_for(M).guide_over) != 1) store->point_guide_at_buy();
}

template <Mode M>
void CartLineT<M>::clear_line() {
  boxes = 0;
  show_count();
  SoundBoard::play(&SoundBoard::clear_sound);
}

template <Mode M>
void CartLineT<M>::visit(FieldVisitor& v) {
  v("boxes_text", boxes_text);
  v("box_price", box_price);
  v("boxes", boxes);
  v("box_template", box_template);
  v.method("add_to_cart", [this] { add_to_cart(); });
  v.method("add_box", [this] { add_box(); });
  v.method("remove_box", [this] { remove_box(); });
  v.method("clear_line", [this] { clear_line(); });
}

template class CartLineT<Mode::grocery>;
template class CartLineT<Mode::electronics>;

}  // namespace sk
