// Whole frames of the desktop window at 1280x720: the shop's tick, the scene drawn with its
// lights and outlines, the UI model over it, the picture finished on the GPU. Under Xvfb this
// is Mesa's software renderer; the budget is 60 frames a second (16.7 ms). Two places: the
// stocked shop with three customers in it, seen from the floor, and the till with the queue.
// Run: xvfb-run -a -s "-screen 0 1280x720x24" ./build/default/bench/bench_window
// On one core: LP_NUM_THREADS=0 taskset -c N ./build/default/bench/bench_window (the software
// renderer then draws on the game's own thread)
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>

#include "app/desktop/desktop_app.h"
#include "app/desktop/gl.h"
#include "checkout/cash_counter.h"
#include "core/gameplay_manager.h"
#include "core/stored_keys.h"
#include "customers/customer_spawner.h"
#include "interaction/player_rig.h"
#include "interaction/touch_input.h"
#include "platform/bodies/camera.h"
#include "platform/bodies/collider.h"
#include "platform/controls/input_service.h"
#include "platform/motion/look_rotation.h"
#include "platform/services/log.h"
#include "stock/shelf_manager.h"

namespace {

constexpr sk::Mode kMode = sk::Mode::grocery;
constexpr double kFrame = 1.0 / 60.0;
constexpr std::size_t kCustomers = 3;

using Manager = sk::GameplayManager<kMode>;

std::string temp_folder() {
  char pattern[] = "/tmp/storekeeper-bench-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made != nullptr ? made : "/tmp";
}

glm::vec3 centre(const sk::GameObject& object) {
  const auto* collider = object.get_component<sk::Collider>();
  const glm::vec3 offset = collider != nullptr ? collider->center : glm::vec3(0.0f);
  return object.position() + object.rotation() * (offset * object.world_transform().scale);
}

std::size_t customers() {
  auto* spawner = sk::CustomerSpawnerT<kMode>::instance.get();
  return spawner != nullptr ? spawner->customers_present() : 0;
}

// The window on a scratch folder, in the stocked grocery after its guide with its doors open,
// three customers in it; at the till, the player has taken the counter with a tap.
class WindowShop {
 public:
  explicit WindowShop(bool at_till) : dir_(temp_folder()) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    sk::Log::set_echo(false);
    sk::desktop::DesktopOptions options;
    options.session.data_dir = dir_ + "/data";
    options.config_dir = dir_ + "/config";
    options.first_scene = "Splash";
    options.window.vsync = false;
    options.window.width = 1280;
    options.window.height = 720;
    options.sound = false;
    app_ = sk::desktop::DesktopApp::start(options, error_);
    if (app_ == nullptr) return;
    sk::Store& store = world().store();
    const sk::StoredKeys& keys = sk::keys_for(kMode);
    store.set_int(keys.guide_over, 1);
    store.set_int(keys.level, sk::kFirstRunLevel);
    store.set_float(keys.energy, sk::kFirstRunEnergy);
    store.set_string(keys.shop_open, "true");
    if (!open_shop()) return;
    // Twelve of a product on each shelf, as a day's restocking leaves them, then the shop again.
    std::size_t i = 0;
    for (const auto& shelf : shelves_of(*Manager::instance)) {
      store.set_int(shelf->count_key, 12);
      store.set_string(shelf->product_key, sk::profile_of(kMode).products[i++ % 3]);
    }
    ticks(10);
    if (!open_shop()) return;
    ticks(10);
    if (at_till && !take_the_counter()) return;
    // Customers come one by one; the game ticks without drawing until three are in.
    for (int n = 0; n < 60 * 60 && customers() < kCustomers; ++n) ticks(1);
    if (customers() < kCustomers) {
      error_ = "three customers never came";
      return;
    }
    for (int n = 0; n < 30; ++n) app_->frame(kFrame);
    ready_ = true;
  }
  ~WindowShop() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  sk::desktop::DesktopApp& app() { return *app_; }
  sk::World& world() { return app_->world(); }

 private:
  void ticks(int n) {
    for (int i = 0; i < n; ++i) world().tick(kFrame);
  }
  bool open_shop() {
    if (world().scenes().load("GamePlay").ok() && Manager::instance) return true;
    error_ = "the shop does not load";
    return false;
  }
  // As the shop benchmark does: stand behind the counter, look at it and tap it.
  bool take_the_counter() {
    auto& rig = rig_of(*Manager::instance);
    sk::GameObject& till = sk::CashCounterT<kMode>::instance->game_object();
    const glm::vec3 c = centre(till);
    const glm::vec3 eye = c + glm::vec3(0, 1.1f, 2.0f);
    rig.walking_player->set_rotation(glm::quat(1, 0, 0, 0));
    rig.walking_player->set_position(eye - rig.walking_camera->local_position());
    rig.walking_camera->set_rotation(sk::look_rotation(c - eye));
    ticks(1);
    const sk::Camera* camera = rig.touch_input->ray_camera.get();
    if (camera == nullptr) {
      error_ = "no camera casts the taps";
      return false;
    }
    const glm::vec2 pixel = camera->world_to_screen_point(c).pixel;
    sk::InputSystem& input = sk::input_of(world());
    input.touch_began(0, pixel);
    ticks(1);
    input.touch_ended(0, pixel);
    ticks(2);
    if (world().store().get_int(sk::keys_for(kMode).at_counter) == 1) return true;
    error_ = "the player did not take the counter";
    return false;
  }

  std::string dir_;
  std::string error_;
  std::unique_ptr<sk::desktop::DesktopApp> app_;
  bool ready_ = false;
};

// One measured frame, a function of its own so that an instruction count can be limited to it
// (valgrind --tool=callgrind --toggle-collect='*measured_frame*').
[[gnu::noinline]] void measured_frame(sk::desktop::DesktopApp& app) {
  app.frame(kFrame);
  glFinish();  // the picture is done, not only queued
}

void window_frames(benchmark::State& state, bool at_till) {
  WindowShop shop(at_till);
  if (!shop.ready()) {
    state.SkipWithError(shop.error().c_str());
    return;
  }
  for (auto _ : state) measured_frame(shop.app());
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // What was measured, to be looked at.
  if (const char* dir = std::getenv("STOREKEEPER_SCREENSHOT_DIR"); dir != nullptr && *dir != 0)
    shop.app().screenshot(std::filesystem::path(dir) /
                          (at_till ? "bench-at-the-till.png" : "bench-shop-with-customers.png"));
  state.counters["parts_drawn"] = shop.app().last_drawn_parts();
  state.counters["draw_calls"] = shop.app().last_draw_calls();
  state.counters["customers"] = static_cast<double>(customers());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WindowShopWithCustomers(benchmark::State& state) {
  window_frames(state, false);
}
void BM_WindowAtTheTill(benchmark::State& state) {
  window_frames(state, true);
}

double smallest(const std::vector<double>& v) {
  return *std::min_element(v.begin(), v.end());
}
double largest(const std::vector<double>& v) {
  return *std::max_element(v.begin(), v.end());
}

BENCHMARK(BM_WindowShopWithCustomers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest);
BENCHMARK(BM_WindowAtTheTill)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("max", largest);

}  // namespace
