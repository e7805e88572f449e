/*
 * Answers questions about the running shop by looking each time at the scene's managers, the
 * player rig, the tagged objects and the stored figures; the one thing it keeps between calls is
 * the list of shelves. Most lookups start at the manager singleton and go through its rig to the
 * walker, the camera, the hands or the counter's player. Accessors returning a reference call
 * `stuck` when the object is missing and then dereference, so they rely on `stuck` not returning.
 * Queries that may be polled while something is absent give null, false, zero or an empty string
 * for that part instead.
 */
#include "app/player/shop_sight.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "core/gameplay_manager.h"
#include "core/hud.h"
#include "core/price_record.h"
#include "core/stored_keys.h"
#include "core/wallet.h"
#include "customers/customer_agent.h"
#include "customers/customer_spawner.h"
#include "interaction/carrying.h"
#include "interaction/cashier.h"
#include "interaction/player_rig.h"
#include "interaction/restocker.h"
#include "interaction/touch_input.h"
#include "platform/actors/outline.h"
#include "platform/actors/spline_follower.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/collider.h"
#include "scenes/scene_exits.h"
#include "stock/cart_line.h"
#include "stock/delivery_box.h"
#include "stock/order_store.h"
#include "stock/shelf_manager.h"

namespace sk::player {

// Both halves matter: the scene name alone says nothing about a manager being there yet, and
// `manager()` would be stuck without one. Ask this before the calls that go through `manager()`
// when the scene may be changing.
template <Mode M>
bool ShopSight<M>::in_shop() {
  return Manager::instance && player_.scene_name() == profile_of(M).gameplay_scene;
}

template <Mode M>
GameplayManager<M>& ShopSight<M>::manager() {
  Manager* m = Manager::instance.get();
  if (m == nullptr) player_.stuck(std::string("no ") + Manager::kTypeName + " in the scene");
  return *m;
}

template <Mode M>
CashCounterT<M>& ShopSight<M>::counter() {
  Counter* c = Counter::instance.get();
  if (c == nullptr) player_.stuck(std::string("no ") + Counter::kTypeName + " in the scene");
  return *c;
}

template <Mode M>
OrderStoreT<M>& ShopSight<M>::order_store() {
  OrderStore* s = OrderStore::instance.get();
  if (s == nullptr) player_.stuck(std::string("no ") + OrderStore::kTypeName + " in the scene");
  return *s;
}

template <Mode M>
CustomerSpawnerT<M>& ShopSight<M>::spawner() {
  auto* s = CustomerSpawnerT<M>::instance.get();
  if (s == nullptr)
    player_.stuck(std::string("no ") + CustomerSpawnerT<M>::kTypeName + " in the scene");
  return *s;
}

template <Mode M>
GameObject& ShopSight<M>::walker() {
  GameObject* w = rig_of(manager()).walking_player.get();
  if (w == nullptr) player_.stuck("no walking player (walking_player) in the scene");
  return *w;
}

template <Mode M>
GameObject& ShopSight<M>::eye() {
  GameObject* e = rig_of(manager()).walking_camera.get();
  if (e == nullptr) player_.stuck("no player camera (walking_camera) in the scene");
  return *e;
}

// The rig's touch input names the camera, so a tap is aimed through the same one the game casts
// its ray from. A missing touch input and a touch input without a camera end alike in `stuck`.
template <Mode M>
const Camera& ShopSight<M>::ray_camera() {
  TouchInputT<M>* touch = rig_of(manager()).touch_input.get();
  const Camera* camera = touch != nullptr ? touch->ray_camera.get() : nullptr;
  if (camera == nullptr) player_.stuck("no camera the taps go through");
  return *camera;
}

template <Mode M>
bool ShopSight<M>::at_counter() {
  return Player::shown(rig_of(manager()).counter_player);
}

template <Mode M>
bool ShopSight<M>::guide_running() {
  return manager().guide_running();
}

template <Mode M>
GuideStep ShopSight<M>::guide_step() {
  return manager().guide.step();
}

template <Mode M>
std::string ShopSight<M>::objective() {
  const Text* t = manager().guide.objective_text.get();
  return t != nullptr ? t->text : std::string();
}

template <Mode M>
Cents ShopSight<M>::cash() {
  return Wallet(player_.world(), M).cash();
}

// Null when the manager's object carries no HUD. `cash_shown` and `energy_shown` turn that, or a
// missing label, into an empty string, so empty text means there was nothing to read, not a figure
// of zero.
template <Mode M>
const HudT<M>* ShopSight<M>::hud() {
  return manager().game_object().template get_component<HudT<M>>();
}

template <Mode M>
std::string ShopSight<M>::cash_shown() {
  const Text* t = hud() != nullptr ? hud()->cash_text.get() : nullptr;
  return t != nullptr ? t->text : std::string();
}

template <Mode M>
std::string ShopSight<M>::energy_shown() {
  const Text* t = hud() != nullptr ? hud()->energy_text.get() : nullptr;
  return t != nullptr ? t->text : std::string();
}

// Reads the singleton directly instead of calling `manager()`, because this is asked while a scene
// comes or goes: with no manager the answer is false, not a stuck player.
template <Mode M>
bool ShopSight<M>::loading_screen_up() {
  const Manager* m = Manager::instance.get();
  const auto* exits =
      m != nullptr ? m->game_object().template get_component<SceneExitsT<M>>() : nullptr;
  return exits != nullptr && Player::shown(exits->loading_screen);
}

template <Mode M>
float ShopSight<M>::energy() {
  return player_.world().store().get_float(keys_for(M).energy);
}

// A store that holds no level yet gives `kFirstRunLevel`.
template <Mode M>
int ShopSight<M>::level() {
  return player_.world().store().get_int(keys_for(M).level, kFirstRunLevel);
}

// Staff are found by the tag on their body in the world, not by what the roster says was hired.
// Any role other than cashier is looked up as the restocker.
template <Mode M>
bool ShopSight<M>::staff_at_work(StaffRole role) {
  const char* tag = role == StaffRole::cashier ? CashierT<M>::kBodyTag : RestockerT<M>::kBodyTag;
  return static_cast<bool>(player_.world().find_with_tag(tag));
}

template <Mode M>
int ShopSight<M>::level_tenths() {
  return static_cast<int>(
      std::lround(player_.world().store().get_float(keys_for(M).level_progress) * 10.0f));
}

template <Mode M>
const std::vector<ShelfManagerT<M>*>& ShopSight<M>::shelves() {
  // Written over in place: a caller going through the list still finds the same shelves.
  std::size_t count = 0;
  // Empty references and objects without a shelf component are skipped, so a position in the
  // result can differ from the position in the manager's list.
  for (const ObjectRef& o : manager().shelves) {
    Shelf* shelf = o ? o->template get_component<Shelf>() : nullptr;
    if (shelf == nullptr) continue;
    if (count < shelves_.size()) {
      shelves_[count] = shelf;
    } else {
      shelves_.push_back(shelf);
    }
    ++count;
  }
  // Drops the tail left from an earlier call that found more shelves: with five kept and three
  // found now, the last two pointers would otherwise linger.
  shelves_.resize(count);
  return shelves_;
}

// The carried box is left out by comparing it with the hands' held object, as it may still bear
// the pick-up tag. Tagged objects that are not boxes, and boxes inactive in the hierarchy, are
// left out too.
template <Mode M>
std::vector<DeliveryBoxT<M>*> ShopSight<M>::boxes_standing() {
  std::vector<Box*> found;
  const CarryingT<M>* hands = rig_of(manager()).carrying.get();
  for (const ObjectRef& o : player_.world().find_all_with_tag("canPickUp")) {
    if (hands != nullptr && o == hands->held_object) continue;
    if (Box* b = o->template get_component<Box>(); b != nullptr && o->active_in_hierarchy())
      found.push_back(b);
  }
  return found;
}

// Null both for empty hands and for hands holding something that is not a delivery box.
template <Mode M>
DeliveryBoxT<M>* ShopSight<M>::held_box() {
  const CarryingT<M>* hands = rig_of(manager()).carrying.get();
  GameObject* held = hands != nullptr ? hands->held_object.get() : nullptr;
  return held != nullptr ? held->get_component<Box>() : nullptr;
}

// The index counts from zero, so a top index of 4 means five items and -1 means an empty box.
template <Mode M>
int ShopSight<M>::items_in(const Box& box) {
  return box.top_item_index + 1;
}

// The tighter of the capacity and the number of spots sets the limit: capacity 12 with 10 spots
// and 7 items leaves room for 3. The size is cast to int so that the subtraction stays signed, and
// an overfull shelf gives 0.
template <Mode M>
int ShopSight<M>::room_on(const Shelf& shelf) {
  return std::max(0, std::min(shelf.item_capacity, static_cast<int>(shelf.item_spots.size())) -
                         shelf.item_count);
}

template <Mode M>
int ShopSight<M>::product(const std::string& name) {
  return product_index(M, name);
}

// The sign is tested before the cast, because -1, which `product` gives for an unknown name, would
// turn into a huge index. An index out of range and a reference without a record both end in
// `stuck`.
template <Mode M>
PriceRecordT<M>& ShopSight<M>::price_record(int product) {
  const auto& records = manager().price_records;
  PriceRecordT<M>* r = product >= 0 && static_cast<std::size_t>(product) < records.size()
                           ? sk::price_record<M>(records[static_cast<std::size_t>(product)])
                           : nullptr;
  if (r == nullptr) player_.stuck("no price record for product " + std::to_string(product));
  return *r;
}

// Boxes in the cart are not enough, nor is the timer: only the two together count as an order
// under way.
template <Mode M>
bool ShopSight<M>::order_on_its_way() {
  return !order_store().boxes_in_cart.empty() && Player::shown(order_store().delivery_timer_object);
}

// Each box is traced back to its product through the cart line whose template has the same root,
// and that line's object name gives the index. Two boxes of product 0 and one of product 2 give
// {2, 0, 1}. The result has three slots, so product indices must stay within 0 to 2; lines with an
// unknown name are passed over.
template <Mode M>
std::vector<int> ShopSight<M>::boxes_on_their_way() {
  std::vector<int> boxes(3, 0);
  if (!order_on_its_way()) return boxes;
  for (const Prefab& box : order_store().boxes_in_cart)
    for (const auto& line : order_store().cart_lines)
      if (const CartLineT<M>* l = line.get(); l != nullptr && l->box_template.root == box.root) {
        const int p = product(l->game_object().name());
        if (p >= 0) ++boxes[static_cast<std::size_t>(p)];
      }
  return boxes;
}

// An item counts until it has been given a destination. `Till::scan_items` taps until this list is
// empty, so the test on `destination` decides when an item is taken as scanned.
template <Mode M>
std::vector<GameObject*> ShopSight<M>::items_on_counter() {
  std::vector<GameObject*> items;
  for (const ObjectRef& o : player_.world().find_all_with_tag("PurchaseFruit"))
    if (const auto* item = o->template get_component<CounterItemT<M>>();
        item != nullptr && !item->destination)
      items.push_back(o.get());
  return items;
}

// Tests the instance before calling `counter()`, which would be stuck without one; here no counter
// simply means nobody is waiting.
template <Mode M>
bool ShopSight<M>::customer_waiting() {
  return Counter::instance && counter().current_customer && !items_on_counter().empty();
}

// Gives null at every missing link, as the till polls this while the customer has yet to hold
// anything out. The first shown prop wins.
template <Mode M>
GameObject* ShopSight<M>::payment_held_out() {
  GameObject* body = Counter::instance ? counter().current_customer.get() : nullptr;
  if (body == nullptr) return nullptr;
  const auto* agent = body->get_component<CustomerAgentT<M>>();
  if (agent == nullptr) return nullptr;
  for (const ObjectRef& prop : agent->payment_props)
    if (Player::shown(prop)) return prop.get();
  return nullptr;
}

// The spawner's list can hold references that have gone empty, so it counts the live ones instead
// of taking the list's size.
template <Mode M>
int ShopSight<M>::customers_in_shop() {
  const auto& listed = spawner().customers;
  return static_cast<int>(
      std::count_if(listed.begin(), listed.end(), [](const ObjectRef& c) { return bool(c); }));
}

// The tagged object is a customer's root and its first child is the body that moves, so the
// position comes from the child and the name from the root. The counter refers to the body, hence
// the step up to its parent for a matching name. The two figures printed are x and z, and a body
// without a path reads as "walking".
template <Mode M>
std::string ShopSight<M>::describe_customers() {
  std::string text;
  for (const ObjectRef& root : player_.world().find_all_with_tag("mainparent")) {
    if (root->children().empty()) continue;
    const GameObject& body = *root->children().front();
    const auto* agent = body.get_component<CustomerAgentT<M>>();
    const SplineFollower* path = agent != nullptr ? agent->follower() : nullptr;
    const glm::vec3 at = body.position();
    text += fmt::format("{}{} at ({:.1f}, {:.1f}) {}", text.empty() ? "" : "; ", root->name(), at.x,
                        at.z, path != nullptr && path->paused() ? "standing" : "walking");
  }
  const GameObject* current = Counter::instance ? counter().current_customer.get() : nullptr;
  return fmt::format("customers: {}; the counter serves {}, {} item(s) on it",
                     text.empty() ? "none" : text,
                     current != nullptr && current->parent() ? current->parent()->name() : "nobody",
                     items_on_counter().size());
}

// The collider's offset is in the object's own space, so it is scaled, then rotated, then moved to
// the world position; another order would misplace it on a turned or unevenly scaled object. An
// offset of (0, 1, 0) at scale 2 without rotation lies 2 above the position. Without a collider
// the position itself is used.
template <Mode M>
glm::vec3 ShopSight<M>::centre(const GameObject& object) {
  const auto* collider = object.get_component<Collider>();
  const glm::vec3 offset = collider != nullptr ? collider->center : glm::vec3(0.0f);
  return object.position() + object.rotation() * (offset * object.world_transform().scale);
}

template <Mode M>
bool ShopSight<M>::highlighted(const GameObject& object) {
  const Outline* outline = object.get_component<Outline>();
  return outline != nullptr && outline->highlighted();
}

// The member definitions live here and the header declares these instantiations extern, so a mode
// missing from this list would fail to link.
template class ShopSight<Mode::grocery>;
template class ShopSight<Mode::electronics>;

}  // namespace sk::player
