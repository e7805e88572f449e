/*
 * Sets up a gameplay scene and holds the interaction state its components share. on_enable reads
 * the stored guide flag and prepares either the guide or a running shop; end_guide later lifts the
 * guide's limits. The look, hold and count operations only record what their callers report, and
 * other components read it back through the getters.
 */
#include "core/gameplay_manager.h"

#include "core/highlight.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
constexpr const char* kShelfTags[] = {"Shelf1", "Shelf2", "Shelf3", "Shelf4"};

}  // namespace

template <Mode M>
bool GameplayManager<M>::guide_running() const {
  // Only a stored 1 ends the guide; any other number keeps it running.
  return world().store().get_int(keys().guide_over) != 1;
}

template <Mode M>
void GameplayManager<M>::awake() {
  instance = Ref<GameplayManager>(this);
}

template <Mode M>
void GameplayManager<M>::on_enable() {
  Store& store = world().store();
  const StoredKeys& k = keys();
  const bool in_guide = guide_running();

  // Shelves 2 to 4 answer to their tags only once the guide is over.
  if (!in_guide) tag_all_shelves();

  // A run during the guide always starts from its first-run values.
  if (in_guide) {
    // Energy is filled in only when absent, so what is left of it survives a restart of the guide,
    // while level and progress are reset each time.
    if (!store.has_key(k.energy)) store.set_float(k.energy, kFirstRunEnergy);
    store.set_float(k.level_progress, 0.0f);
    store.set_int(k.level, kFirstRunLevel);
    if constexpr (M == Mode::electronics) store.set_string(k.shop_open, "false");
  }

  if (!in_guide) {
    guide.show_pointer(GuideStep::pick_up_starter_box, false);
    show(guide_root, false);
    // Only the exact text "true" opens the shop. The guide branch leaves `shop_open_` as it was.
    shop_open_ = store.get_string(k.shop_open) == "true";
  } else {
    guide.show_pointer(GuideStep::pick_up_starter_box, true);
    // A newcomer arrives with something to do on the objective line.
    guide.show_objective(Objective::pick_up_box);
    // Nothing is saved or restored while the guide runs.
    show(save_manager_object, false);
    show(saveable_object, false);
    if (starter_box) world().instantiate(starter_box);
  }
}

template <Mode M>
void GameplayManager<M>::tag_all_shelves() {
  // Starts at 1 because the first shelf is usable during the guide and is not tagged here. The
  // bound of 4 matches kShelfTags, so further shelves are left alone.
  for (std::size_t i = 1; i < 4 && i < shelves.size(); ++i)
    if (GameObject* shelf = shelves[i].get()) shelf->set_tag(kShelfTags[i]);
}

template <Mode M>
void GameplayManager<M>::end_guide() {
  show(save_manager_object, true);
  show(saveable_object, true);
  tag_all_shelves();
  show(guide_root, false);
  // This sets the stored flag only; the member `shop_open_` changes through set_shop_open.
  world().store().set_string(keys().shop_open, "true");
}

template <Mode M>
void GameplayManager<M>::show_running_shop_objective() {
  guide.show_objective(items_on_shelves_ >= 1 ? Objective::serve_customers
                                              : Objective::order_stock);
}

template <Mode M>
void GameplayManager<M>::take_counter() {
  // Empty while no player rig is enabled, and calling an empty std::function throws.
  if (counter_station) counter_station();
}

template <Mode M>
void GameplayManager<M>::hold_box(ObjectRef box) {
  carried_box_ = box;
  is_carrying_box_ = true;
}

template <Mode M>
void GameplayManager<M>::drop_box() {
  // `carried_box_` still names the thrown box, so ask is_carrying_box before acting on it.
  is_carrying_box_ = false;
}

template <Mode M>
void GameplayManager<M>::look_at_usable() {
  is_looking_at_shelf_ = true;
}

template <Mode M>
void GameplayManager<M>::look_at_box(ObjectRef box) {
  box_under_view_ = box;
  is_looking_at_shelf_ = true;
}

template <Mode M>
void GameplayManager<M>::look_at_price_label(ObjectRef label) {
  price_label_tapped_ = label;
  is_looking_at_shelf_ = true;
}

template <Mode M>
void GameplayManager<M>::look_at_shelf(ObjectRef shelf, int number) {
  shelf_in_view_ = shelf;
  shelf_in_view_number_ = number;
  is_looking_at_shelf_ = true;
}

template <Mode M>
void GameplayManager<M>::look_away() {
  // Only the flag drops; the box, label and shelf last seen stay set, so they are current only
  // while the flag is true.
  is_looking_at_shelf_ = false;
}

template <Mode M>
void GameplayManager<M>::look_at_bin() {
  is_looking_at_bin_ = true;
}

template <Mode M>
void GameplayManager<M>::look_away_from_bin() {
  is_looking_at_bin_ = false;
}

template <Mode M>
void GameplayManager<M>::count_item_placed() {
  ++items_on_shelves_;
}

template <Mode M>
void GameplayManager<M>::count_item_taken() {
  --items_on_shelves_;
}

template <Mode M>
void GameplayManager<M>::count_item_bought() {
  ++items_bought_;
}

template <Mode M>
void GameplayManager<M>::set_shop_open(bool open) {
  shop_open_ = open;
}

template <Mode M>
void GameplayManager<M>::visit(FieldVisitor& v) {
  v("checkout_message", checkout_message);
  v("pick_up_button", pick_up_button);
  v("throw_button", throw_button);
  v("place_button", place_button);
  v("put_back_button", put_back_button);
  v("leave_counter_button", leave_counter_button);
  v("shelves", shelves);
  v("save_manager_object", save_manager_object);
  v("saveable_object", saveable_object);
  // Adds the guide's fields beside the manager's own, so their names must not clash with those
  // here.
  guide.visit(v);
  v("guide_root", guide_root);
  v("starter_box", starter_box);
  v("price_records", price_records);
  v.method("end_guide", [this] { end_guide(); });
}

// The header declares both instantiations extern, so other sources link against these two.
template class GameplayManager<Mode::grocery>;
template class GameplayManager<Mode::electronics>;

}  // namespace sk
