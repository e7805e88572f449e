/*
 * Draws the accounts page from the stored days of one mode. `open_page` has `draw` fill the page
 * before it replaces the store panel, and `close_page` swaps them back. `draw` reads the days,
 * keeps as many as there are columns, scales them together and places three bars a day, then sums
 * the same days for the product bars and the totals line. Objects missing from the scene are
 * passed over.
 */
#include "stock/accounts_page.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/day_report.h"
#include "core/gameplay_manager.h"
#include "core/highlight.h"
#include "core/stored_days.h"
#include "platform/runtime/ui/image.h"
#include "platform/runtime/ui/rect_transform.h"
#include "platform/runtime/ui/text.h"
#include "platform/runtime/world.h"
#include "stock/accounts_chart.h"

namespace sk {
namespace {

void set_text(const ObjectRef& object, const std::string& words) {
  if (GameObject* o = object.get())
    if (Text* text = o->get_component<Text>()) text->text = words;
}

// A bar stands in its day's column, one of three side by side.
void place_bar(const ObjectRef& bar, std::size_t column, std::size_t columns, int slot,
               BarSpan span) {
  GameObject* o = bar.get();
  RectTransform* rect = o != nullptr ? o->get_component<RectTransform>() : nullptr;
  if (rect == nullptr) return;
  const float width = 1.0f / static_cast<float>(columns);
  // Slots start 0.27 of a column apart and bars are 0.25 wide, which leaves a narrow gap. With 5
  // columns, column 1 and slot 2 give left = 0.2 * (1 + 0.1 + 0.54) = 0.328 and a right edge of
  // 0.378, inside the column's end at 0.4.
  const float left = width * (static_cast<float>(column) + 0.1f + 0.27f * static_cast<float>(slot));
  rect->anchor_min = {left, span.low};
  // An amount of 0 has equal ends; the minimum height of 0.004 keeps it visible as a thin line.
  rect->anchor_max = {left + width * 0.25f, std::max(span.high, span.low + 0.004f)};
}
}  // namespace

template <Mode M>
void AccountsPageT<M>::on_enable() {
  // Days start after the guide: till then there are no accounts to show.
  const auto* manager = GameplayManager<M>::instance.get();
  // Without a gameplay manager the tab is hidden too.
  show(tab, manager != nullptr && !manager->guide_running());
}

template <Mode M>
void AccountsPageT<M>::open_page() {
  draw();
  show(store_panel, false);
  show(page, true);
}

template <Mode M>
void AccountsPageT<M>::close_page() {
  show(page, false);
  show(store_panel, true);
}

template <Mode M>
void AccountsPageT<M>::draw() {
  const std::vector<DayFigures> all = stored_accounts(world().store(), M);
  // The takings bars set the number of columns. The other lists may be shorter, so each is checked
  // against its own size before it is indexed.
  const std::size_t columns = takings_bars.size();
  const std::vector<DayFigures> days = last_days(all, columns);
  const ChartScale scale = chart_scale(days);
  set_text(title_text, days.empty() ? std::string("No day has ended yet")
                                    : fmt::format("The last {} day{}", days.size(),
                                                  days.size() == 1 ? "" : "s"));
  for (std::size_t i = 0; i < columns; ++i) {
    // Days fill the columns from the left, oldest first: with 3 days and 7 columns, columns 3 to 6
    // have their bars hidden and their labels emptied, which also clears what an earlier drawing
    // left there.
    const bool has_day = i < days.size();
    for (const auto* bars : {&takings_bars, &cost_bars, &profit_bars})
      if (i < bars->size()) show((*bars)[i], has_day);
    if (i < day_labels.size())
      set_text(day_labels[i], has_day ? fmt::format("Day {}", days[i].day) : "");
    if (!has_day) continue;
    place_bar(takings_bars[i], i, columns, 0, bar_span(days[i].takings, scale));
    if (i < cost_bars.size())
      place_bar(cost_bars[i], i, columns, 1, bar_span(days[i].costs(), scale));
    if (i < profit_bars.size())
      place_bar(profit_bars[i], i, columns, 2, bar_span(days[i].profit(), scale));
  }
  // The totals cover the days shown, not the whole stored history.
  const DayFigures total = total_of(days);
  // The best seller fills its bar and the others are measured against it: sales of 8, 4 and 2 give
  // 1, 0.5 and 0.25. The final 1 prevents a division by zero when nothing was sold. Three products
  // are compared by index, so a fourth would be left out of the maximum.
  const int most = std::max({total.items_sold[0], total.items_sold[1], total.items_sold[2], 1});
  const auto& products = profile_of(M).products;
  for (std::size_t p = 0; p < products.size(); ++p) {
    if (p < item_texts.size())
      set_text(item_texts[p], fmt::format("{} {}", products[p], total.items_sold[p]));
    if (p < item_bars.size())
      if (GameObject* o = item_bars[p].get())
        if (Image* image = o->get_component<Image>())
          image->set_fill_amount(static_cast<float>(total.items_sold[p]) /
                                 static_cast<float>(most));
  }
  set_text(totals_text,
           fmt::format("Takings {}, costs {}, profit {}", format_dollars(total.takings),
                       format_dollars(total.costs()), signed_dollars(total.profit())));
}

template <Mode M>
void AccountsPageT<M>::visit(FieldVisitor& v) {
  v("page", page);
  v("store_panel", store_panel);
  v("tab", tab);
  v("title_text", title_text);
  v("takings_bars", takings_bars);
  v("cost_bars", cost_bars);
  v("profit_bars", profit_bars);
  v("day_labels", day_labels);
  v("item_texts", item_texts);
  v("item_bars", item_bars);
  v("totals_text", totals_text);
  v.method("open_page", [this] { open_page(); });
  v.method("close_page", [this] { close_page(); });
}

// The member bodies are in this file, so each mode that uses the page needs its instantiation
// here.
template class AccountsPageT<Mode::grocery>;
template class AccountsPageT<Mode::electronics>;

}  // namespace sk
