#include "core/gameplay_manager.h"

#include <cmath>

#include "core/money.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"

namespace sk {
namespace {
constexpr float kProgressStep = 0.1f;
constexpr int kStepsPerLevel = 10;
constexpr int kBonusStepDuringGuide = 3;
constexpr const char* kShelfTags[] = {"Shelf1", "Shelf2", "Shelf3", "Shelf4"};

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

  if (Image* bar = level_bar.get()) bar->set_fill_amount(store.get_float(k.level_progress));
  if (Text* level = level_text.get()) level->text = fmt::format("{}", store.get_int(k.level));
}

template <Mode M>
void GameplayManager<M>::tag_all_shelves() {
  for (std::size_t i = 1; i < 4 && i < shelves.size(); ++i)
    if (GameObject* shelf = shelves[i].get()) shelf->set_tag(kShelfTags[i]);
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
  tag_all_shelves();
  set_active(guide_root, false);
  world().store().set_string(keys().shop_open, "true");
}

template <Mode M>
void GameplayManager<M>::take_counter() {
  if (counter_station) counter_station();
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
  v("shelves", shelves);
  v("save_manager_object", save_manager_object);
  v("saveable_object", saveable_object);
  guide.visit(v);
  v("guide_root", guide_root);
  v("starter_box", starter_box);
  v("price_records", price_records);
  v.method("end_guide", [this] { end_guide(); });
}

template class GameplayManager<Mode::grocery>;
template class GameplayManager<Mode::electronics>;

}  // namespace sk
