/*
 * Turns the records of a finished run into two plain-text reports, one of the game's figures and
 * one of how fast the machine played them. The helpers keep no state: each returns a piece of
 * text, and the two public summaries append these in a fixed order, grocery before electronics. An
 * empty string, an empty list or an unset optional in the input means there is nothing to report,
 * and its line is left out or worded differently.
 */
#include "app/autopilot/summary.h"
#include "core/money.h"

#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace sk::autopilot {
namespace {

std::string found_text(const ShopFound& f) {
  if (!f.guide_over) return fmt::format("a new shop (cash {:.2f}), its guide to play", f.cash);
  std::string shelves;
  // The separator is added only once something is there, so counts of 4, 0 and 7 read 4/0/7.
  for (const int n : f.shelf_items) shelves += (shelves.empty() ? "" : "/") + std::to_string(n);
  return fmt::format("a shop in progress: cash {:.2f}, level {}, shelves {}, {} {} standing",
                     f.cash, f.level, shelves, f.boxes, f.boxes == 1 ? "box" : "boxes");
}

// "  days 2: day 1 profit 12.40 (8 customers), day 2 profit -3.00 (5 customers); total 9.40"
std::string days_text(const std::vector<DayRecord>& days) {
  std::string each;
  // The total is summed as a whole number and formatted once at the end, so no rounding of single
  // days builds up in it.
  std::int64_t total = 0;
  for (const DayRecord& d : days) {
    each += fmt::format("{}day {} profit {} ({} customers, takings {}, costs {})",
                        each.empty() ? "" : ", ", d.day, format_cents(d.profit), d.customers,
                        format_cents(d.takings), format_cents(d.costs));
    total += d.profit;
  }
  return fmt::format("  days {}: {}; profit in all {}\n", days.size(), each, format_cents(total));
}

std::string mode_text(Mode m, const ModeRecord& r) {
  // A mode that was not played ends here with one line, so its untouched counters are not shown as
  // results.
  if (!r.played) return fmt::format("{}: not played\n", mode_name(m));
  const char* intro = m == Mode::grocery ? "cut-scene" : "purchase intro";
  std::string text = fmt::format("{}:\n  found {}\n", mode_name(m), found_text(r.found));
  // guide_finished matters only when the guide was played in this run; without that the guide is
  // reported as already finished.
  text += fmt::format("  {} {}; guide {}\n", intro, r.intro_played ? "played" : "not shown",
                      r.guide_played
                          ? (r.guide_finished ? "played and finished" : "played, NOT finished")
                          : "already finished");
  text += fmt::format("  served {} customers ({} cash, {} card), {} items sold\n", r.served,
                      r.paid_cash, r.paid_card, r.items_sold);
  text += fmt::format(
      "  orders {} ({} boxes, {:.2f}), boxes shelved {}, speed-ups {}, bonuses {:.2f}, videos {} "
      "(rewards {:.2f}), prices set {}\n",
      r.orders, r.boxes_ordered, r.spent, r.boxes_shelved, r.speed_ups, r.bonuses, r.videos_watched,
      r.rewards, r.prices_set);
  if (!r.days.empty()) text += days_text(r.days);
  std::string staff;
  for (const std::string& job : r.staff_hired) staff += (staff.empty() ? "" : ", ") + job;
  text += fmt::format("  staff hired: {}\n", staff.empty() ? "none" : staff);
  // The state at the end is worded by the same helper as the state found, so the two lines can be
  // compared directly.
  if (r.left.seen) text += fmt::format("  left {}\n", found_text(r.left));
  // Level 3 with 7 tenths reads "level 3 (7/10)". The note after it appears only when the figures
  // did not come from the store file.
  text += fmt::format("  cash {:.2f}, level {} ({}/10){}, game time in the shop {}\n", r.cash,
                      r.level, r.level_tenths,
                      r.from_store ? "" : " as the game held them (the store cannot be read)",
                      clock_time(r.shop_seconds));
  return text;
}

// "3 customers per mode" when every shop played served what was asked, else what each served:
// a new shop's guide serves its own customers first, and a run may end early.
std::string customers_text(const RunRecord& r) {
  // A run measured in days has no number of customers to compare with, so it is described by its
  // days alone.
  if (r.days_per_mode > 0)
    return fmt::format("{} day{} per mode", r.days_per_mode, r.days_per_mode == 1 ? "" : "s");
  std::string served;
  // Stays true only while each played shop served exactly the number asked. With 3 asked, 3 and 5
  // served, it turns false and the shops are listed one by one; serving more counts as a
  // difference just as serving fewer does.
  bool as_asked = true;
  for (const Mode m : {Mode::grocery, Mode::electronics}) {
    const ModeRecord& mode = r.of(m);
    if (!mode.played) continue;
    served += fmt::format("{}{} {}", served.empty() ? "" : ", ", mode_name(m), mode.served);
    as_asked = as_asked && mode.served == r.customers_per_mode;
  }
  // This test must come before the next one: when no shop was played, as_asked is still true and
  // the text would claim customers who were never served.
  if (served.empty())
    return fmt::format("no shop played ({} customers asked per mode)", r.customers_per_mode);
  if (as_asked) return fmt::format("{} customers per mode", r.customers_per_mode);
  return fmt::format("customers served: {} ({} asked per mode)", served, r.customers_per_mode);
}

// "ok", or "ok, 2 values not saved: Totalcash, levelno": the file's check, then what the
// disk did not take.
std::string file_text(const std::string& integrity, const std::vector<std::string>& unsaved,
                      std::string_view what) {
  if (unsaved.empty()) return integrity;
  return fmt::format("{}, {} {}{} not saved: {}", integrity, unsaved.size(), what,
                     unsaved.size() == 1 ? "" : "s", fmt::join(unsaved, ", "));
}

}  // namespace

std::string clock_time(double seconds) {
  // Rounding to whole seconds comes before the split, so that it carries over: 59.6 becomes 60 and
  // reads 00:01:00, not 00:00:60. Hours do not wrap at a day: 90000 seconds read 25:00:00.
  const long s = std::lround(seconds);
  return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

std::string game_summary(const SummaryInput& in) {
  const RunRecord& r = in.record;
  std::string text = fmt::format("Storekeeper autopilot, seed {}, {}\n", r.seed, customers_text(r));
  std::string chain;
  for (const std::string& scene : r.scenes) chain += (chain.empty() ? "" : " > ") + scene;
  text += fmt::format("scenes: {}\n", chain);
  for (const Mode m : {Mode::grocery, Mode::electronics}) text += mode_text(m, r.of(m));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // verdict rests on the wording of the stop: whoever changes the "money audit" opening of
  // looking_for must change it here too.
  const bool audit_failed = in.stuck && in.stuck->looking_for.rfind("money audit", 0) == 0;
  text += fmt::format("money audit: {} checks, {} checked, {} (no tolerance)\n", in.audit.checks(),
                      format_cents(in.audit.money_checked()),
                      audit_failed ? "a difference found" : "clean to the cent");
  text += fmt::format("store: {}; saves: {}\n",
                      file_text(in.store_integrity, in.unsaved.values, "value"),
                      file_text(in.saves_integrity, in.unsaved.snapshots, "snapshot"));
  text += fmt::format("game time: {}\n", clock_time(r.game_seconds));
  text += fmt::format("full-screen ads closed: {}\n", r.ads_closed);
  if (in.stuck)
    text += fmt::format("STOPPED in {} at '{}': {}\n", in.stuck->scene, in.stuck->step,
                        in.stuck->looking_for);
  // Independent of the stuck report above, so a run with both prints two lines.
  if (!in.stopped.empty()) text += fmt::format("STOPPED {}\n", in.stopped);
  return text;
}

std::string timing_summary(const TimingInput& in) {
  std::string text = in.chart_error.empty() ? fmt::format("chart: {}\n", in.chart)
                                            : fmt::format("chart: none ({})\n", in.chart_error);
  if (in.startup_seconds >= 0.0)
    text += fmt::format("start-up: {:.0f} ms to the first gameplay frame ({:.1f} s of game time)\n",
                        in.startup_seconds * 1000.0, in.startup_game_seconds);
  text += fmt::format("wall time: {:.1f} s\n", in.wall_seconds);
  // Its share of the whole run: the chart must stay a small part of even a short one.
  if (in.chart_error.empty() && in.chart_seconds > 0.0)
    text += fmt::format("chart time: {:.1f} ms, {:.1f} % of the run\n", in.chart_seconds * 1000.0,
                        100.0 * in.chart_seconds / (in.wall_seconds + in.chart_seconds));
  // 3600 game seconds in 12 wall seconds read "300 times". A wall time of zero prints 0 instead of
  // dividing by it.
  text += fmt::format("speed: {:.0f} times real time\n",
                      in.wall_seconds > 0.0 ? in.game_seconds / in.wall_seconds : 0.0);
  return text;
}

}  // namespace sk::autopilot
