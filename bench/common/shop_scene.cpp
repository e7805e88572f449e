/*
 * Runs a real game session on a throwaway data folder and brings the shop into a repeatable state
 * for measuring. The constructor only prepares the store; `make_idle`, `make_busy` and
 * `make_walking` open the gameplay scene through `open_shop` and then set up stock, player and
 * customers. After that a caller gives each frame its input with `work_the_till` or
 * `walk_the_floor`, plays it with `frame`, and collects the rays with `rays`. The finger, the
 * pending tap and the place in the walk carry over from call to call. A setup step found to have
 * failed ends the program.
 */
#include "common/shop_scene.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include <glm/geometric.hpp>

#include "checkout/cash_counter.h"
#include "checkout/counter_item.h"
#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner.h"
#include "interaction/carrying.h"
#include "interaction/interaction_tags.h"
#include "interaction/player_rig.h"
#include "interaction/tap_reach.h"
#include "interaction/touch_input.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/collider.h"
#include "platform/controls/input_service.h"
#include "platform/motion/look_rotation.h"
#include "platform/services/log.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk::bench {
namespace {

constexpr Mode kMode = Mode::grocery;
using Manager = GameplayManager<kMode>;
using Counter = CashCounterT<kMode>;
using Spawner = CustomerSpawnerT<kMode>;
using Box = DeliveryBoxT<kMode>;
using Item = CounterItemT<kMode>;

constexpr int kShelves = 4;
constexpr int kItemsPerShelf = 12;
constexpr std::size_t kBusyCustomers = 3;

// A benchmark that cannot set its scene up measures nothing: say why and stop.
[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "shop benchmark: %s\n", why.c_str());
  std::exit(1);
}

Manager& manager() {
  Manager* m = Manager::instance.get();
  if (m == nullptr) fail("the gameplay scene has no manager");
  return *m;
}

// The collider's centre is in the object's own frame, so it is scaled, then rotated, then added to
// the position. A centre 0.5 up on an unrotated object of scale 2 lies 1.0 above its position.
glm::vec3 centre(const GameObject& object) {
  const auto* collider = object.get_component<Collider>();
  const glm::vec3 offset = collider != nullptr ? collider->center : glm::vec3(0.0f);
  return object.position() + object.rotation() * (offset * object.world_transform().scale);
}

}  // namespace

ShopScene::ShopScene() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "storekeeper-bench-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so it needs the string's own buffer, and
  // `pattern` holds the real path only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) fail("no scratch folder");
  folder_ = pattern;
  Log::set_echo(false);
  SessionOptions options;
  options.data_dir = folder_.string();
  session_ = std::make_unique<GameSession>(options);
  const StoredKeys& k = keys_for(kMode);
  Store& store = session_->store();
  // These values go in before any scene is opened, so the first opening already finds the guide
  // finished.
  store.set_int(k.guide_over, 1);
  store.set_int(k.level, kFirstRunLevel);
  store.set_float(k.energy, kFirstRunEnergy);
}

ShopScene::~ShopScene() {
  // The session keeps its data in the folder, so it has to end before the folder is removed.
  session_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ShopScene::run(double seconds) {
  // Rounds to the nearest frame. 0.1 s is 6 frames; plain truncation could give 5 if the division
  // came out just under 6.
  const auto frames = static_cast<long>(seconds / kFrame + 0.5);
  for (long i = 0; i < frames; ++i) frame();
}

// Zero items also means a closed shop. The `shelf` references belong to the first opening and are
// not used past the second.
void ShopScene::open_shop(int items_per_shelf) {
  Store& store = session_->store();
  const StoredKeys& k = keys_for(kMode);
  store.set_string(k.shop_open, items_per_shelf > 0 ? "true" : "false");
  // The shelves' keys are named by the scene: open it once to read them, then again with the
  // stock in place, as a second run of the game finds it.
  if (!session_->open_gameplay(kMode)) fail("the gameplay scene did not load");
  run(0.1);
  for (int i = 0; i < kShelves; ++i) {
    // `at` throws if the scene has fewer shelves than `kShelves`.
    const ShelfManagerT<kMode>& shelf = *shelves_of(manager()).at(static_cast<std::size_t>(i));
    store.set_int(shelf.count_key, items_per_shelf);
    store.set_string(shelf.product_key,
                     profile_of(kMode).products[static_cast<std::size_t>(i % 3)]);
  }
  if (!session_->open_gameplay(kMode)) fail("the gameplay scene did not load");
  run(0.1);
}

void ShopScene::make_idle() {
  open_shop(0);
  run(2.0);
}

void ShopScene::stock_the_floor(int boxes) {
  open_shop(kItemsPerShelf);
  // The delivered boxes, filled, on the floor beside the shelves.
  for (int i = 0; i < boxes; ++i) {
    auto loaded = world().scenes().loader().load_template(
        std::string(profile_of(kMode).products[static_cast<std::size_t>(i % 3)]) + "Box");
    if (!loaded) fail(loaded.error());
    // Rows of ten, 0.7 apart both ways: box 13 is the fourth in the second row, at x = -6.4 and z
    // = -4.2.
    const glm::vec3 at{-8.5f + 0.7f * static_cast<float>(i % 10), 0.5f,
                       -3.5f - 0.7f * static_cast<float>(i / 10)};
    ObjectRef box = world().instantiate(loaded.value(), at, glm::quat(1, 0, 0, 0));
    box->get_component<Box>()->top_item_index = 5;
  }
}

void ShopScene::wait_for_customers() {
  // Customers come one by one until three are in the shop.
  for (int i = 0; i < 60 * 30 && customers() < kBusyCustomers; ++i) frame();
  // The wait above ends after 1800 frames, 30 seconds of game time. Giving up here keeps a
  // half-filled shop from being measured as a busy one.
  if (customers() < kBusyCustomers) fail("three customers never came");
  run(0.5);
}

void ShopScene::make_busy(int boxes) {
  stock_the_floor(boxes);
  // The player walks up behind the counter and takes it with a tap.
  GameObject& till = Counter::instance->game_object();
  const glm::vec3 c = centre(till);
  // `look` plays a frame before the tap, which works out its pixel from the camera as it then
  // stands.
  look(c + glm::vec3(0, 1.1f, 2.0f), c);
  tap(c);
  // The stored flag is the proof that the tap landed.
  if (session_->store().get_int(keys_for(kMode).at_counter) != 1)
    fail("the player did not take the counter");
  wait_for_customers();
}

void ShopScene::make_walking(int boxes) {
  stock_the_floor(boxes);
  // From shelf to box and back: each looked at from two metres in front, at eye height.
  std::vector<glm::vec3> shelves;
  for (const auto& shelf : shelves_of(manager()))
    if (const ShelfManagerT<kMode>* s = shelf.get()) shelves.push_back(centre(s->game_object()));
  std::vector<glm::vec3> boxes_seen;
  for (const ObjectRef& o : world().find_all_with_tag(tags::kBox)) boxes_seen.push_back(centre(*o));
  if (shelves.empty() || boxes_seen.empty()) fail("no shelves or boxes to look at");
  const glm::vec3 middle{-5.0f, 0.0f, 0.0f};
  // Eight rounds of one shelf and one box give 16 stands. Stepping by 7 spreads the boxes looked
  // at: with 20 of them the order is 0, 7, 14, 1, 8, 15, 2, 9.
  for (std::size_t i = 0; i < 8; ++i) {
    for (const glm::vec3& target :
         {shelves[i % shelves.size()], boxes_seen[(7 * i) % boxes_seen.size()]}) {
      // Points from the target to the middle of the floor, so the player stands on the open side
      // of what is looked at.
      glm::vec3 away = middle - target;
      away.y = 0.0f;
      const glm::vec3 eye =
          glm::vec3(target.x, 1.6f, target.z) + 2.0f * glm::normalize(away + glm::vec3(0.01f));
      stands_.emplace_back(eye, target);
    }
  }
  aim(stands_.front().first, stands_.front().second);
  wait_for_customers();
}

// Needs the stands that `make_walking` fills, as the index is taken modulo their number. Call it
// once before each frame.
void ShopScene::walk_the_floor() {
  constexpr int kWalking = 60;
  constexpr int kStanding = 60;
  const auto& [to, target] = stands_[(stand_ + 1) % stands_.size()];
  const glm::vec3 from = stands_[stand_].first;
  // Goes from 0 at frame 0 through 0.5 at frame 30 to 1 at frame 60, and stays there for the
  // standing half.
  const float along = std::min(1.0f, static_cast<float>(walk_frame_) / kWalking);
  aim(from + (to - from) * along, target);
  if (++walk_frame_ == kWalking + kStanding) {
    walk_frame_ = 0;
    // The stand just reached becomes the start of the next leg, so the position does not jump; the
    // last leads back to the first.
    stand_ = (stand_ + 1) % stands_.size();
  }
}

void ShopScene::work_the_till() {
  InputSystem& input = input_of(world());
  if (finger_down_) {
    input.touch_ended(0, finger_);
    finger_down_ = false;
  }
  // The countdown starts at 0, so the first call acts at once and then each 30th after it. It
  // restarts even when no item is found.
  if (--till_countdown_ > 0) return;
  till_countdown_ = 30;
  for (const ObjectRef& o : world().find_all_with_tag("PurchaseFruit")) {
    // The tag alone does not make an object an item to scan, so those without the component are
    // passed over. The first match ends the search: one tap at a time.
    if (o->get_component<Item>() == nullptr) continue;
    finger_ = pixel_of(centre(*o));
    input.touch_began(0, finger_);
    finger_down_ = true;
    // The game casts it through the counter's camera, as far as rays go.
    const Ray ray = rig_of(manager()).touch_input->ray_camera->screen_point_to_ray(finger_);
    // Kept for `rays`, which hands it out after the frame has been played.
    tap_ = ViewLine{ray.origin, ray.direction, kLongestRay};
    return;
  }
}

std::size_t ShopScene::customers() const {
  Spawner* spawner = Spawner::instance.get();
  return spawner != nullptr ? spawner->customers_present() : 0;
}

std::optional<ViewLine> ShopScene::view() const {
  const auto& hands = *rig_of(manager()).carrying;
  const GameObject& camera = hands.game_object();
  // No ray while the carrying component is switched off.
  if (!hands.is_active_and_enabled()) return std::nullopt;
  // As far as the crosshair's hint looks, past the hands' reach.
  return ViewLine{camera.position(), camera.forward(),
                  std::max(hands.pick_up_range, TapReach::kSight)};
}

FrameRays ShopScene::rays() {
  FrameRays rays{view(), tap_};
  // Cleared so that each tap is reported once; a second call for the same frame would return the
  // view ray alone.
  tap_.reset();
  return rays;
}

void ShopScene::aim(glm::vec3 eye, glm::vec3 target) {
  GameObject& camera = *rig_of(manager()).walking_camera;
  GameObject& walker = *rig_of(manager()).walking_player;
  // With the walker unrotated, the camera's local offset can be subtracted as it is: an eye height
  // of 1.6 and a camera 0.6 up put the walker at 1.0.
  walker.set_rotation(glm::quat(1, 0, 0, 0));
  walker.set_position(eye - camera.local_position());
  camera.set_rotation(look_rotation(target - eye));
}

void ShopScene::look(glm::vec3 eye, glm::vec3 target) {
  aim(eye, target);
  frame();
}

glm::vec2 ShopScene::pixel_of(glm::vec3 point) {
  const Camera* camera = rig_of(manager()).touch_input->ray_camera.get();
  if (camera == nullptr) fail("no camera casts the taps");
  return camera->world_to_screen_point(point).pixel;
}

void ShopScene::tap(glm::vec3 point) {
  // Worked out once, so the finger lifts where it came down even if the press changes the camera.
  // Press and lift each get a frame of their own for the game to see them.
  const glm::vec2 pixel = pixel_of(point);
  InputSystem& input = input_of(world());
  input.touch_began(0, pixel);
  frame();
  input.touch_ended(0, pixel);
  frame();
}

}  // namespace sk::bench
