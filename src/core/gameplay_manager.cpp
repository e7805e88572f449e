#include "core/gameplay_manager.h"

#include <cmath>

#include "core/money.h"
#include "core/price_record.h"
#include "core/sound_board.h"
#include "customers/customer_spawner.h"
#include "interaction/carrying.h"
#include "interaction/touch_input.h"
#include "monetisation/ad_manager.h"
#include "platform/input/input_system.h"
#include "platform/runtime/save_file.h"
#include "platform/runtime/ui/button.h"
#include "platform/runtime/world.h"
#include "platform/savegame/save_game_manager.h"
#include "platform/services/log.h"
#include "scenes/loading_screen.h"
#include "stock/delivery_box.h"
#include "stock/shelf_manager.h"

namespace sk {
namespace {
constexpr float kProgressStep = 0.1f;
constexpr int kStepsPerLevel = 10;
constexpr int kBonusStepDuringGuide = 3;
constexpr const char* kShelfTags[] = {"Shelf1", "Shelf2", "Shelf3", "Shelf4"};
// The electronics panel: a market price of 1.2 times the cost, selling prices up to 1.4 times.
constexpr float kElecMarketMarkupPercent = 20.0f;
constexpr float kElecMaxMarkupPercent = 40.0f;

void set_active(const ObjectRef& object, bool active) {
  if (GameObject* o = object.get()) o->set_active(active);
}
}  // namespace

template <Mode M>
bool GameplayManager<M>::guide_running() const {
  return world().store().get_int(keys().guide_over) != 1;
}

template <Mode M>
void GameplayManager<M>::awake() {
  instance = Ref<GameplayManager>(this);
  AdManager::show_centre_banner();
  AdManager::hide_smart_banner();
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
    if (!store.has_key(k.energy)) store.set_float(k.energy, kFirstRunEnergy);
    store.set_float(k.level_progress, 0.0f);
    store.set_int(k.level, kFirstRunLevel);
    if constexpr (M == Mode::electronics) store.set_string(k.shop_open, "false");
  }

  show_cash(store.get_float(k.cash));
  if (Text* energy = energy_text.get()) energy->text = format_plain(store.get_float(k.energy));

  if (!in_guide) {
    guide.show_pointer(GuideStep::pick_up_starter_box, false);
    set_active(guide_root, false);
    shop_open = store.get_string(k.shop_open) == "true";
  } else {
    guide.show_pointer(GuideStep::pick_up_starter_box, true);
    // Nothing is saved or restored while the guide runs.
    set_active(save_manager_object, false);
    set_active(saveable_object, false);
    if (starter_box) world().instantiate(starter_box);
  }

  if (store.get_int(k.at_counter) == 1) take_counter();

  if (Image* bar = level_bar.get()) bar->set_fill_amount(store.get_float(k.level_progress));
  if (Text* level = level_text.get()) level->text = fmt::format("{}", store.get_int(k.level));
}

template <Mode M>
void GameplayManager<M>::start() {
  if (!guide_running()) take_save_target();
}

template <Mode M>
void GameplayManager<M>::take_save_target() {
  save_target.scene = world().scenes().scene_at(0);
  save_target.save_file = save_file_name_for(save_target.scene);
}

template <Mode M>
void GameplayManager<M>::tag_all_shelves() {
  for (std::size_t i = 1; i < 4 && i < shelves.size(); ++i)
    if (ShelfManagerT<M>* shelf = shelves[i].get()) shelf->game_object().set_tag(kShelfTags[i]);
}

template <Mode M>
void GameplayManager<M>::show_cash(float cash) {
  if (Text* text = cash_text.get()) text->text = format_cash(cash);
}

template <Mode M>
void GameplayManager<M>::add_payment(float bill) {
  Store& store = world().store();
  const float cash = store.get_float(keys().cash) + bill;
  store.set_float(keys().cash, cash);
  show_cash(cash);
  advance_level_progress();
}

template <Mode M>
void GameplayManager<M>::advance_level_progress() {
  Store& store = world().store();
  const StoredKeys& k = keys();
  float progress = store.get_float(k.level_progress) + kProgressStep;
  store.set_float(k.level_progress, progress);
  if (Image* bar = level_bar.get()) bar->set_fill_amount(progress);
  if (Text* level = level_text.get()) level->text = fmt::format("{}", store.get_int(k.level));
  Log::info(fmt::format("{}", progress));

  // Counted in whole tenths so float steps never miss the full bar.
  const int steps = static_cast<int>(std::lround(progress * kStepsPerLevel));
  if (steps >= kStepsPerLevel) {
    const int next_level = store.get_int(k.level) + 1;
    store.set_int(k.level, next_level);
    if (Text* level = level_text.get()) level->text = fmt::format("{}", next_level);
    progress = 0.0f;
    store.set_float(k.level_progress, progress);
    if (Image* bar = level_bar.get()) bar->set_fill_amount(progress);
  }
  const int now = static_cast<int>(std::lround(progress * kStepsPerLevel));
  if (guide_running() && now == kBonusStepDuringGuide) set_active(bonus_given, true);
  if (now == 4 || now == 9) offer_rating();
}

template <Mode M>
void GameplayManager<M>::offer_rating() {
  if (world().store().get_string(keys().rated, kRateUsDefault) != "No") return;
  set_active(rating_panel, true);
}

template <Mode M>
void GameplayManager<M>::end_guide() {
  set_active(save_manager_object, true);
  set_active(saveable_object, true);
  take_save_target();
  tag_all_shelves();
  set_active(guide_root, false);
  world().store().set_string(keys().shop_open, "true");
}

template <Mode M>
void GameplayManager<M>::take_counter() {
  set_active(walking_player, false);
  set_active(walking_controls, false);
  set_active(counter_player, true);
  if (GameObject* player = walking_player.get())
    if (GameObject* spot = counter_standing_point.get())
      player->set_position_and_rotation(spot->position(), spot->rotation());
  switch_ray_camera(counter_camera);
  if (!guide_running()) {
    set_active(leave_counter_button, true);
    world().store().set_int(keys().at_counter, 1);
  } else if (guide.advance_from(GuideStep::take_counter)) {
    guide.show_pointer(GuideStep::take_counter, false);
  }
}

template <Mode M>
void GameplayManager<M>::leave_counter() {
  set_active(walking_player, true);
  set_active(walking_controls, true);
  set_active(counter_player, false);
  set_active(leave_counter_button, false);
  switch_ray_camera(walking_camera);
  if (!guide_running()) {
    world().store().set_int(keys().at_counter, 0);
  } else if (CustomerSpawnerT<M>* spawner = CustomerSpawnerT<M>::instance.get()) {
    spawner->customers.clear();
  }
  SoundBoard::play(&SoundBoard::error_sound);
}

template <Mode M>
void GameplayManager<M>::save_shop() {
  GameObject* holder = save_manager_object.get();
  SaveGameManager* saver = holder != nullptr ? holder->get_component<SaveGameManager>() : nullptr;
  if (saver == nullptr || !save_target.scene) {
    Log::error(fmt::format("{}: no save-game manager or save target; nothing saved", kTypeName));
    return;
  }
  if (auto saved = saver->save(save_target.scene, save_target.save_file); !saved)
    Log::error(fmt::format("{}: the shop was not saved: {}", kTypeName, saved.error()));
}

template <Mode M>
void GameplayManager<M>::pause() {
  if (!guide_running()) save_shop();
}

template <Mode M>
void GameplayManager<M>::restart() {
  leave_scene(std::string(profile_of(M).gameplay_scene));
}

template <Mode M>
void GameplayManager<M>::go_home() {
  leave_scene(std::string(profile_of(M).return_scene));
}

template <Mode M>
void GameplayManager<M>::leave_scene(std::string scene) {
  // The snapshot is written before the interstitial can cover the shop.
  if (!guide_running()) save_shop();
  AdManager::show_interstitial();
  start_loading_screen(*this, std::move(scene),
                       default_loading_screen(loading_screen, loading_slider));
}

template <Mode M>
void GameplayManager<M>::switch_ray_camera(const ObjectRef& camera) {
  TouchInputT<M>* touch = touch_input.get();
  if (touch == nullptr) return;
  GameObject* object = camera.get();
  Camera* lens = object != nullptr ? object->get_component<Camera>() : nullptr;
  if (lens == nullptr) {
    Log::error(
        fmt::format("{}: the ray camera '{}' of the counter station has no Camera; taps keep "
                    "the camera they had",
                    kTypeName, object != nullptr ? object->name() : "(none)"));
    return;
  }
  touch->ray_camera = Ref<Camera>(lens);
}

template <Mode M>
void GameplayManager<M>::pick_up_box() {
  CarryingT<M>* hands = carrying.get();
  if (hands == nullptr) {
    Log::error(fmt::format("{}: no carrying to pick up a box with", kTypeName));
    return;
  }
  // Without a box under the view ray the hands stay empty and nothing counts as carried.
  if (!hands->pick_up_object(box_under_view)) return;
  carried_box = box_under_view;
  is_carrying_box = true;
  if (guide_running()) {
    Log::info(fmt::format("picked up '{}'", box_under_view->name()));
    guide.show_pointer(GuideStep::pick_up_starter_box, false);
    guide.show_pointer(GuideStep::fill_first_shelf, true);
    guide.show_objective(Objective::put_items_on_shelf);
    guide.go_to(GuideStep::fill_first_shelf);
  }
  if constexpr (M == Mode::electronics) offer_lid_button();
}

template <Mode M>
void GameplayManager<M>::give_item_back_to_box() {
  GameObject* shelf = shelf_in_view.get();
  if (shelf == nullptr) return;
  if (ShelfManagerT<M>* s = shelf->get_component<ShelfManagerT<M>>()) s->give_back_to_box();
}

template <Mode M>
void GameplayManager<M>::place_item_on_shelf() {
  const InputSystem* input = world().template service<InputSystem>();
  if (input == nullptr || !input->on_screen().went_down(Key::p)) return;
  GameObject* shelf = shelf_in_view.get();
  if (shelf == nullptr) return;
  if (ShelfManagerT<M>* s = shelf->get_component<ShelfManagerT<M>>()) s->place_item();
}

template <Mode M>
void GameplayManager<M>::update() {
  show_throw_button();
  place_item_on_shelf();
}

template <Mode M>
void GameplayManager<M>::show_throw_button() {
  // The guide offers the throw only once the starter box has been emptied onto the shelf.
  set_active(throw_button,
             is_carrying_box && (guide.is_past(GuideStep::fill_first_shelf) || !guide_running()));
}

template <Mode M>
void GameplayManager<M>::show_price_of_tapped_shelf() {
  GameObject* label = price_label_tapped.get();
  if (label == nullptr) return;
  GameObject* shelf_object = label->parent().get();
  if (shelf_object == nullptr) return;
  const ShelfManagerT<M>* shelf = shelf_object->get_component<ShelfManagerT<M>>();
  if (shelf == nullptr) return;
  const int product = product_index(M, shelf->product_on_shelf);
  if (product >= 0) show_price_of_product(product);
}

template <Mode M>
void GameplayManager<M>::show_price_of_product(int product) {
  PriceRecordT<M>* record = product >= 0 && static_cast<std::size_t>(product) < price_records.size()
                                ? price_record<M>(price_records[static_cast<std::size_t>(product)])
                                : nullptr;
  if (record == nullptr) {
    Log::error(fmt::format("{}: no price record {} in price_records", kTypeName, product));
    return;
  }
  Slider* slider = price_slider.get();
  if (slider == nullptr) {
    Log::error(fmt::format("{}: the price panel has no price_slider", kTypeName));
    return;
  }
  price_panel_product = product;
  const float cost = record->cost;
  if (Text* text = cost_text.get()) text->text = format_panel_price(cost);
  if (Text* text = market_price_text.get()) text->text = format_panel_price(record->market_price);

  // Changing the range and value here must not count as the player moving the slider: the
  // slider would otherwise write one product's old value into the next product's price.
  filling_price_panel_ = true;
  slider->set_min_value(cost);
  if constexpr (M == Mode::electronics) {
    if (Text* text = market_price_text.get())
      text->text = format_panel_price(cost + cost / 100.0f * kElecMarketMarkupPercent);
    slider->set_max_value(cost / 100.0f * kElecMaxMarkupPercent + cost);
  }
  // The slider keeps to its range; the price stays what the shop sells at until the player
  // moves the slider, and the texts show that price.
  slider->set_value(record->selling_price);
  filling_price_panel_ = false;

  if (Text* text = new_price_text.get()) text->text = format_panel_price(record->selling_price);
  if (Image* icon = product_icon.get()) icon->sprite = record->icon;
  profit_per_item = record->selling_price - cost;
  if (Text* text = profit_text.get()) text->text = format_panel_price(profit_per_item);
  refresh_shelf_labels();
}

template <Mode M>
void GameplayManager<M>::take_slider_price() {
  if (filling_price_panel_) return;
  const Slider* slider = price_slider.get();
  PriceRecordT<M>* record =
      static_cast<std::size_t>(price_panel_product) < price_records.size()
          ? price_record<M>(price_records[static_cast<std::size_t>(price_panel_product)])
          : nullptr;
  if (slider == nullptr || record == nullptr) {
    Log::error(fmt::format("{}: the price slider has no slider or price record {}", kTypeName,
                           price_panel_product));
    return;
  }
  if (Text* text = new_price_text.get()) text->text = format_panel_price(slider->value());
  record->selling_price = slider->value();
  profit_per_item = record->selling_price - record->cost;
  if (Text* text = profit_text.get()) text->text = format_panel_price(profit_per_item);
  refresh_shelf_labels();

  if (guide_running() && guide.advance_from(GuideStep::throw_box_and_set_price)) {
    guide.show_pointer(GuideStep::throw_box_and_set_price, false);
    guide.show_pointer(GuideStep::open_shop, true);
  }
  SoundBoard::play(&SoundBoard::price_changed_sound);
}

template <Mode M>
void GameplayManager<M>::refresh_shelf_labels() {
  for (const Ref<ShelfManagerT<M>>& shelf : shelves)
    if (ShelfManagerT<M>* s = shelf.get()) s->update_price_label();
}

template <Mode M>
void GameplayManager<M>::offer_lid_button() requires(M == Mode::electronics) {
  GameObject* carried = carried_box.get();
  const auto* box = carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
  if (box == nullptr) return;
  set_active(close_box_button, box->is_open);
  set_active(open_box_button, !box->is_open);
}

template <Mode M>
void GameplayManager<M>::open_box() requires(M == Mode::electronics) {
  GameObject* carried = carried_box.get();
  auto* box = carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
  if (box == nullptr) return;
  box->play_animation(DeliveryBoxT<M>::kOpenState);
  box->is_open = true;
  // During the guide an opened box stays open.
  if (!guide_running()) set_active(close_box_button, true);
  set_active(open_box_button, false);
  SoundBoard::play(&SoundBoard::error_sound);
}

template <Mode M>
void GameplayManager<M>::close_box() requires(M == Mode::electronics) {
  GameObject* carried = carried_box.get();
  auto* box = carried != nullptr ? carried->get_component<DeliveryBoxT<M>>() : nullptr;
  if (box == nullptr) return;
  box->play_animation(DeliveryBoxT<M>::kCloseState);
  box->is_open = false;
  set_active(close_box_button, false);
  set_active(open_box_button, true);
  SoundBoard::play(&SoundBoard::error_sound);
}

template <Mode M>
void GameplayManager<M>::visit(FieldVisitor& v) {
  v("cash_text", cash_text);
  v("energy_text", energy_text);
  v("level_text", level_text);
  v("level_bar", level_bar);
  v("checkout_message", checkout_message);
  v("bonus_given", bonus_given);
  v("rating_panel", rating_panel);
  v("pick_up_button", pick_up_button);
  v("throw_button", throw_button);
  v("place_button", place_button);
  v("put_back_button", put_back_button);
  v("leave_counter_button", leave_counter_button);
  if constexpr (M == Mode::electronics) {
    v("open_box_button", open_box_button);
    v("close_box_button", close_box_button);
  }
  v("walking_player", walking_player);
  v("walking_controls", walking_controls);
  v("counter_player", counter_player);
  v("counter_standing_point", counter_standing_point);
  v("walking_camera", walking_camera);
  v("counter_camera", counter_camera);
  v("carrying", carrying);
  v("touch_input", touch_input);
  v("shelves", shelves);
  v("save_manager_object", save_manager_object);
  v("saveable_object", saveable_object);
  guide.visit(v);
  v("guide_root", guide_root);
  v("starter_box", starter_box);
  v("loading_screen", loading_screen);
  v("loading_slider", loading_slider);
  v("price_panel", price_panel);
  v("price_records", price_records);
  v("cost_text", cost_text);
  v("market_price_text", market_price_text);
  v("new_price_text", new_price_text);
  v("profit_text", profit_text);
  v("price_slider", price_slider);
  v("product_icon", product_icon);
  v.method("end_guide", [this] { end_guide(); });
  v.method("save_shop", [this] { save_shop(); });
  v.method("pause", [this] { pause(); });
  v.method("restart", [this] { restart(); });
  v.method("go_home", [this] { go_home(); });
  v.method("take_counter", [this] { take_counter(); });
  v.method("leave_counter", [this] { leave_counter(); });
  v.method("pick_up_box", [this] { pick_up_box(); });
  v.method("give_item_back_to_box", [this] { give_item_back_to_box(); });
  v.method("show_price_of_tapped_shelf", [this] { show_price_of_tapped_shelf(); });
  v.method_with<int>("show_price_of_product",
                     [this](int product) { show_price_of_product(product); });
  v.method("take_slider_price", [this] { take_slider_price(); });
  if constexpr (M == Mode::electronics) {
    v.method("offer_lid_button", [this] { offer_lid_button(); });
    v.method("open_box", [this] { open_box(); });
    v.method("close_box", [this] { close_box(); });
  }
}

template class GameplayManager<Mode::grocery>;
template class GameplayManager<Mode::electronics>;

}  // namespace sk
