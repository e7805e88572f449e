/*
 * Shows one product's prices and lets the slider change what it sells for. A tapped label leads
 * through its shelf to a product index, and `show_price_of_product` fills the panel from that
 * product's record. A slider move comes back through `take_slider_price`, which writes the price
 * to the record and the store; `on_enable` reads it back at the next start. The two share
 * `product`, which says whose price the slider sets, and `filling_`, which tells a refill from a
 * move by the player.
 */
#include "stock/price_panel.h"

#include <cmath>
#include <limits>

#include "core/gameplay_manager.h"
#include "core/money.h"
#include "core/price_record.h"
#include "core/sound_board.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/services/log.h"
#include "stock/shelf_manager.h"

namespace sk {
namespace {
// The electronics panel: a market price of 1.2 times the cost, selling prices up to 1.4 times.
constexpr float kElecMarketMarkupPercent = 20.0f;
constexpr float kElecMaxMarkupPercent = 40.0f;
}  // namespace

// Callers must expect null. The `template` keyword is needed because GameplayManager<M> depends on
// M; without it the `<` would be read as less-than.
template <Mode M>
PricePanelT<M>* PricePanelT<M>::of_scene() {
  return GameplayManager<M>::template beside<PricePanelT>();
}

// The panel is shown before the product is looked up, so when a later step finds nothing it opens
// with its previous content.
template <Mode M>
void PricePanelT<M>::open_for_tapped_shelf() {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  if (GameObject* shown = panel.get()) shown->set_active(true);
  GameObject* label = manager->price_label_tapped().get();
  if (label == nullptr) return;
  // The label is a child of its shelf, so the parent is where the shelf component sits.
  GameObject* shelf_object = label->parent().get();
  if (shelf_object == nullptr) return;
  const ShelfManagerT<M>* shelf = shelf_object->get_component<ShelfManagerT<M>>();
  if (shelf == nullptr) return;
  const int index = product_index(M, shelf->product_on_shelf);
  if (index >= 0) show_price_of_product(index);
}

// Null without a manager and for an index below 0 or past the last record, so callers can pass an
// index unchecked.
template <Mode M>
PriceRecordT<M>* PricePanelT<M>::record_of(int product_index) const {
  const GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr || product_index < 0 ||
      static_cast<std::size_t>(product_index) >= manager->price_records.size())
    return nullptr;
  return price_record<M>(manager->price_records[static_cast<std::size_t>(product_index)]);
}

// For electronics this is the same formula that sets the slider's maximum: a cost of 50 gives 50 /
// 100 * 40 + 50 = 70. Change both together, or kept prices and slider disagree. Grocery takes the
// limit from the slider itself, and without a slider there is no upper limit.
template <Mode M>
float PricePanelT<M>::highest_price(const PriceRecordT<M>& record) const {
  if constexpr (M == Mode::electronics)
    return record.cost / 100.0f * kElecMaxMarkupPercent + record.cost;
  const Slider* slider = price_slider.get();
  return slider != nullptr ? slider->max_value() : std::numeric_limits<float>::max();
}

// Goes through the mode's three products and skips those without a record or a kept price. With an
// electronics cost of 50, kept prices from 50 to 70 are taken, both ends included.
template <Mode M>
void PricePanelT<M>::on_enable() {
  Store& store = world().store();
  for (int index = 0; index < 3; ++index) {
    PriceRecordT<M>* record = record_of(index);
    const std::string_view name = profile_of(M).products[static_cast<std::size_t>(index)];
    const std::string key = selling_price_key(M, name);
    if (record == nullptr || !store.has_key(key)) continue;
    const float price = store.get_float(key);
    // The finite check is needed for NaN, which is neither below the cost nor above the maximum
    // and would pass both comparisons.
    if (!std::isfinite(price) || price < record->cost || price > highest_price(*record)) {
      Log::warning(fmt::format(
          "{}: the kept price {} of {} is outside {} to {}; the shop's {} is "
          "used",
          kTypeName, price, name, record->cost, highest_price(*record), record->selling_price));
      continue;
    }
    record->selling_price = price;
  }
}

template <Mode M>
void PricePanelT<M>::show_price_of_product(int product_index) {
  PriceRecordT<M>* record = record_of(product_index);
  if (record == nullptr) {
    Log::error(fmt::format("{}: no price record {} in price_records", kTypeName, product_index));
    return;
  }
  Slider* slider = price_slider.get();
  if (slider == nullptr) {
    Log::error(fmt::format("{}: the price panel has no price_slider", kTypeName));
    return;
  }
  // Set only after record and slider are known to exist, so a failed call leaves `product`
  // matching what the panel still shows.
  product = product_index;
  const float cost = record->cost;
  if (Text* text = cost_text.get()) text->text = format_panel_price(cost);
  if (Text* text = market_price_text.get()) text->text = format_panel_price(record->market_price);

  // Changing the range and value here must not count as the player moving the slider: the
  // slider would otherwise write one product's old value into the next product's price.
  filling_ = true;
  slider->set_min_value(cost);
  // Replaces the record's market price written above with one worked out from the cost: 50 becomes
  // 50 + 50 / 100 * 20 = 60.
  if constexpr (M == Mode::electronics) {
    if (Text* text = market_price_text.get())
      text->text = format_panel_price(cost + cost / 100.0f * kElecMarketMarkupPercent);
    slider->set_max_value(cost / 100.0f * kElecMaxMarkupPercent + cost);
  }
  // The slider keeps to its range; the price stays what the shop sells at until the player
  // moves the slider, and the texts show that price.
  slider->set_value(record->selling_price);
  // From here on slider changes count as the player's again; a return added between the two
  // assignments would leave every later move ignored.
  filling_ = false;

  if (Text* text = new_price_text.get()) text->text = format_panel_price(record->selling_price);
  if (Image* icon = product_icon.get()) icon->sprite = record->icon;
  profit_per_item = record->selling_price - cost;
  if (Text* text = profit_text.get()) text->text = format_panel_price(profit_per_item);
  refresh_shelf_labels();
}

// Takes no value: it reads the slider, and `product` says whose price that is. Record, store,
// texts and shelf labels are all updated from the one rounded figure.
template <Mode M>
void PricePanelT<M>::take_slider_price() {
  if (filling_) return;
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  const Slider* slider = price_slider.get();
  PriceRecordT<M>* record = record_of(product);
  if (manager == nullptr || slider == nullptr || record == nullptr) {
    Log::error(
        fmt::format("{}: the price slider has no slider or price record {}", kTypeName, product));
    return;
  }
  // The price is the one the panel shows, to its tenth of a dollar, so that the shelf's label
  // and every bill the customers get say the same figure; never below the slider's floor.
  float chosen = static_cast<float>(rounded_amount(slider->value(), 1));
  // Rounding can step just outside the range, so the figure is moved to the nearest tenth inside.
  // With a floor of 12.34, 12.3 becomes 12.4; with a top of 17.276, 17.3 becomes 17.2. A price
  // below cost would also be turned down by `on_enable` at the next start.
  if (chosen < slider->min_value())
    chosen = static_cast<float>(std::ceil(static_cast<double>(slider->min_value()) * 10.0) / 10.0);
  else if (chosen > slider->max_value())
    chosen = static_cast<float>(std::floor(static_cast<double>(slider->max_value()) * 10.0) / 10.0);
  if (Text* text = new_price_text.get()) text->text = format_panel_price(chosen);
  record->selling_price = chosen;
  // The player's price is theirs: it is kept for the next start.
  world().store().set_float(
      selling_price_key(M, profile_of(M).products[static_cast<std::size_t>(product)]),
      record->selling_price);
  profit_per_item = record->selling_price - record->cost;
  if (Text* text = profit_text.get()) text->text = format_panel_price(profit_per_item);
  refresh_shelf_labels();

  Guide& guide = manager->guide;
  // The pointer moves on only when `advance_from` accepts the step, so further slider moves do not
  // bring it back.
  if (manager->guide_running() && guide.advance_from(GuideStep::throw_box_and_set_price)) {
    guide.show_pointer(GuideStep::throw_box_and_set_price, false);
    guide.show_pointer(GuideStep::open_shop, true);
  }
  SoundBoard::play(&SoundBoard::price_changed_sound);
}

// Goes over all shelves, not just the tapped one, because several may hold the same product.
// Shelves that are gone or have no shelf component are passed over.
template <Mode M>
void PricePanelT<M>::refresh_shelf_labels() {
  GameplayManager<M>* manager = GameplayManager<M>::instance.get();
  if (manager == nullptr) return;
  for (const ObjectRef& shelf : manager->shelves)
    if (GameObject* o = shelf.get())
      if (ShelfManagerT<M>* s = o->get_component<ShelfManagerT<M>>()) s->update_price_label();
}

// `product`, `profit_per_item` and `filling_` are not named here: they are working state that a
// call to `show_price_of_product` sets afresh.
template <Mode M>
void PricePanelT<M>::visit(FieldVisitor& v) {
  v("panel", panel);
  v("cost_text", cost_text);
  v("market_price_text", market_price_text);
  v("new_price_text", new_price_text);
  v("profit_text", profit_text);
  v("price_slider", price_slider);
  v("product_icon", product_icon);
  v.method_with<int>("show_price_of_product", [this](int index) { show_price_of_product(index); });
  v.method("take_slider_price", [this] { take_slider_price(); });
}

template class PricePanelT<Mode::grocery>;
template class PricePanelT<Mode::electronics>;

}  // namespace sk
