#include "stock/delivery_box.h"

#include "platform/actors/animator.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {

template <Mode M>
void DeliveryBoxT<M>::start() {
  invoke("wait", kFillDelay);
}

template <Mode M>
void DeliveryBoxT<M>::MinusObjects() {
  ++totalvege_left;
}

template <Mode M>
void DeliveryBoxT<M>::wait() {
  if (!savestring_name.empty()) (void)world().store().get_int(savestring_name);
  Vege_.assign(positions_box.size(), ObjectRef{});
  if constexpr (M == Mode::electronics) {
    // A box saved open comes back open.
    if (boxopen) play_animation(kOpenState);
  }
  Inti();
}

template <Mode M>
void DeliveryBoxT<M>::Inti() {
  if (totalvege_left < 0) return;
  const std::string& box = game_object().name();
  const int wanted = totalvege_left + 1;
  int made = 0;
  const int product = product_index(M, vege_nam);
  const auto slots = static_cast<int>(positions_box.size());
  if (product < 0) {
    Log::warning(fmt::format("box '{}': product '{}' is not one of this shop's", box, vege_nam));
  } else if (static_cast<std::size_t>(product) >= Vege_prefebs.size() ||
             !Vege_prefebs[static_cast<std::size_t>(product)]) {
    Log::error(fmt::format("box '{}': no item template for '{}' in Vege_prefebs", box, vege_nam));
  } else {
    if (wanted > slots)
      Log::warning(fmt::format("box '{}': {} items but only {} slots; keeping {}", box, wanted,
                               slots, slots));
    const Prefab& item = Vege_prefebs[static_cast<std::size_t>(product)];
    for (int k = 0; k < wanted && k < slots; ++k) {
      const GameObject* slot = positions_box[static_cast<std::size_t>(k)].get();
      if (slot == nullptr) {
        Log::error(fmt::format("box '{}': positions_box[{}] is missing", box, k));
        break;
      }
      ObjectRef copy = world().instantiate(item, slot->position(), slot->rotation());
      copy->set_parent(object());
      StoreItems.push_back(copy);
      ++made;
    }
  }
  // The top index always names the top item that exists, so shelves never reach past it.
  totalvege_left = made - 1;
}

template <Mode M>
void DeliveryBoxT<M>::play_animation(std::string_view state) {
  animation_state_ = std::string(state);
  if (Animator* animator = game_object().template get_component<Animator>()) animator->play(state);
}

template <Mode M>
void DeliveryBoxT<M>::visit(FieldVisitor& v) {
  v("Vege_prefebs", Vege_prefebs);
  v("positions_box", positions_box);
  v("vege_nam", vege_nam);
  v("totalvege_left", totalvege_left);
  v("itemvalues", itemvalues);
  v("savestring_name", savestring_name);
  if constexpr (M == Mode::electronics) v("boxopen", boxopen);
  v.method("MinusObjects", [this] { MinusObjects(); });
  v.method("wait", [this] { wait(); });
}

template class DeliveryBoxT<Mode::grocery>;
template class DeliveryBoxT<Mode::electronics>;

}  // namespace sk
