/*
 * Shows what a product's box holds and costs, and moves boxes of it in and out of the order
 * store's cart. The offer texts are worked out at start from the box template; the count changes
 * with add_to_cart, add_box and remove_box. These three tell the store of each change, so its cart
 * and the count here move together. clear_line resets only the count and does not touch the cart.
 */
#include "stock/cart_line.h"

#include <algorithm>
#include <cctype>

#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/box_offer.h"
#include "stock/delivery_box.h"
#include "stock/order_store.h"

namespace sk {
namespace {
// Null when the scene has no store, logged under the line's type name. Callers ask for the store
// before they change the count, so a failure leaves the line as it was.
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

// Reads the template itself, not a delivered copy; null when the template has no root or the root
// carries no box of this shop.
template <Mode M>
const DeliveryBoxT<M>* CartLineT<M>::box() const {
  const GameObject* root = box_template.root.get();
  return root != nullptr ? root->get_component<DeliveryBoxT<M>>() : nullptr;
}

template <Mode M>
int CartLineT<M>::items_in_box() const {
  const DeliveryBoxT<M>* b = box();
  // The top index counts from 0, so 11 means 12 items; an empty box has -1 and gives 0.
  return b != nullptr ? b->top_item_index + 1 : 0;
}

template <Mode M>
void CartLineT<M>::start() {
  show_offer();
}

template <Mode M>
void CartLineT<M>::show_offer() {
  const DeliveryBoxT<M>* b = box();
  if (b == nullptr) {
    Log::error(fmt::format("{} {}: box_template is not a box of this shop", kTypeName,
                           game_object().name()));
    return;
  }
  std::string name = item_name;
  // Only the fallback name is put in lower case; a set item_name is shown as written. The lambda
  // takes unsigned char because tolower is undefined for negative values other than EOF.
  if (name.empty()) {
    name = b->product_name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  const BoxOffer offer = box_offer(items_in_box(), name, box_price);
  if (Text* text = contents_text.get()) text->text = offer.contents;
  if (Text* text = box_price_text.get()) text->text = offer.box_price;
  if (Text* text = unit_price_text.get()) text->text = offer.unit_price;
}

template <Mode M>
void CartLineT<M>::show_count() {
  if (Text* text = boxes_text.get()) text->text = fmt::format("{}", boxes);
}

template <Mode M>
void CartLineT<M>::add_to_cart() {
  // The limit need not be asked here: it is at least 1 in both shops, and this check lets only an
  // empty line through.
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
  // With a limit of 2, a line at 1 goes to 2 and the next call does nothing, not even a sound.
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
  v("contents_text", contents_text);
  v("box_price_text", box_price_text);
  v("unit_price_text", unit_price_text);
  v("item_name", item_name);
  v.method("add_to_cart", [this] { add_to_cart(); });
  v.method("add_box", [this] { add_box(); });
  v.method("remove_box", [this] { remove_box(); });
  v.method("clear_line", [this] { clear_line(); });
}

template class CartLineT<Mode::grocery>;
template class CartLineT<Mode::electronics>;

}  // namespace sk
