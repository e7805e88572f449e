// A day's figures: every booking of the wallet counted to the cent, the profit and the best
// seller, and the stored forms read back or refused, the damaged ones kept aside.
#include "core/day_figures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/day_report.h"
#include "core/stored_days.h"
#include "core/stored_keys.h"
#include "platform/runtime/world.h"
#include "platform/store/memory_store.h"

namespace sk {
namespace {

// Builds a grocery booking of a signed amount in cents. The last value is the energy the player
// holds after the booking, 3 unless a test sets it, so entries that only move cash leave the
// energy figures alone.
WalletChange change(WalletEntry entry, Cents amount, float energy = 3.0f) {
  return {Mode::grocery, entry, amount, 0, energy};
}

// Orders and wages are booked as negative amounts but counted as positive costs, so 3400 and 1200
// give costs of 4600. Bonus and reward share one figure, 100 + 500 = 600. The profit here is a
// loss: 1624 + 600 - 4600 = -2376 cents.
TEST(DayFigures, EachBookingCountsWhereItBelongsAndTheProfitIsWhatCameInLessWhatWentOut) {
  DayFigures day;
  count_booking(day, change(WalletEntry::payment, 1225), 3.0f);
  count_booking(day, change(WalletEntry::payment, 399), 3.0f);
  count_booking(day, change(WalletEntry::order, -3400), 3.0f);
  count_booking(day, change(WalletEntry::bonus, 100), 3.0f);
  count_booking(day, change(WalletEntry::reward, 500), 3.0f);
  count_booking(day, change(WalletEntry::wages, -1200), 3.0f);
  // The third argument is the energy before the booking. Going from 3 to 1 counts one speed-up and
  // 2 energy spent, while the reward below goes from 1 to 4 and must not bring that figure down by
  // 3.
  count_booking(day, change(WalletEntry::speed_up, 0, 1.0f), 3.0f);
  count_booking(day, change(WalletEntry::energy_reward, 0, 4.0f), 1.0f);
  EXPECT_EQ(day.takings, 1624);
  EXPECT_EQ(day.stock, 3400);
  EXPECT_EQ(day.rewards, 600);
  EXPECT_EQ(day.wages, 1200);
  EXPECT_EQ(day.costs(), 4600);
  EXPECT_EQ(day.profit(), 1624 + 600 - 3400 - 1200);
  EXPECT_EQ(day.speed_ups, 1);
  EXPECT_FLOAT_EQ(day.energy_spent, 2.0f) << "an energy reward spends nothing";
}

// The answer is an index into items_sold, or -1 when nothing was sold. With 3, 0 and 3 sold the
// tie goes to the lower index, 0, so a later product has to sell strictly more to win.
TEST(DayFigures, TheBestSellerIsTheProductSoldMostTheFirstOnATieAndNoneWhenNothingSold) {
  struct Case {
    std::array<int, 3> sold;
    int best;
  };
  for (const Case& c :
       {Case{{0, 0, 0}, -1}, Case{{1, 4, 2}, 1}, Case{{3, 0, 3}, 0}, Case{{0, 0, 1}, 2}}) {
    DayFigures day;
    day.items_sold = c.sold;
    EXPECT_EQ(day.best_seller(), c.best) << c.sold[0] << "/" << c.sold[1] << "/" << c.sold[2];
  }
}

// Counts and cents are summed, but the wait is a maximum: 40 and 25 seconds give 40, not 65. The
// longer wait sits in the first day, so simply taking the last day's value would fail.
TEST(DayFigures, TheTotalAddsEveryDayAndKeepsTheLongestWait) {
  DayFigures a{.day = 1, .customers = 3, .items_sold = {1, 2, 0}, .takings = 900, .stock = 500};
  a.longest_wait = 40.0;
  DayFigures b{.day = 2, .customers = 5, .items_sold = {0, 1, 4}, .takings = 1500, .wages = 300};
  b.longest_wait = 25.0;
  const DayFigures total = total_of({a, b});
  EXPECT_EQ(total.day, 2);
  EXPECT_EQ(total.customers, 8);
  EXPECT_EQ(total.items_sold, (std::array<int, 3>{1, 3, 4}));
  EXPECT_EQ(total.profit(), 900 + 1500 - 500 - 300);
  EXPECT_DOUBLE_EQ(total.longest_wait, 40.0);
  // With no days to add, the total is still a valid set of figures, because day numbers start at
  // 1.
  EXPECT_EQ(total_of({}).day, 1);
}

// Whole structs are compared, so a field dropped while writing or reading shows up wherever its
// value here differs from the default. The fractions, such as 61.5, are exact in binary, which
// lets plain equality work after the trip through text.
TEST(DayFigures, TheStoredFormsReadBackAsWritten) {
  DayFigures day{.day = 4, .customers = 7, .items_sold = {3, 0, 9}, .takings = 123456, .stock = 7};
  day.rewards = 500;
  day.wages = 1200;
  day.speed_ups = 2;
  day.energy_spent = 2.0f;
  day.longest_wait = 61.5;
  EXPECT_EQ(parse_day(day_text(day)), day);
  DayFigures other = day;
  other.day = 5;
  EXPECT_EQ(parse_accounts(accounts_text({day, other})), (std::vector<DayFigures>{day, other}));
  // An empty list is a valid result and differs from a refusal, which holds no value at all.
  EXPECT_EQ(parse_accounts("[]"), std::vector<DayFigures>{});
}

TEST(DayFigures, TextsThatAreNotADaysFiguresAreRefused) {
  const DayFigures fine{.day = 2};
  std::string good = day_text(fine);
  // After the texts of the wrong shape, each row spoils one thing in an otherwise complete day:
  // day 0, a negative count, two products instead of three, a fraction of a cent, a missing
  // longest_wait, and a day number too big for a 32-bit int.
  const char* bad[] = {
      "",
      "not json",
      "{}",
      "[1, 2]",
      R"({"day":0,"customers":0,"items_sold":[0,0,0],"takings":0,"stock":0,"rewards":0,"wages":0,"speed_ups":0,"energy_spent":0,"longest_wait":0})",
      R"({"day":1,"customers":-1,"items_sold":[0,0,0],"takings":0,"stock":0,"rewards":0,"wages":0,"speed_ups":0,"energy_spent":0,"longest_wait":0})",
      R"({"day":1,"customers":0,"items_sold":[0,0],"takings":0,"stock":0,"rewards":0,"wages":0,"speed_ups":0,"energy_spent":0,"longest_wait":0})",
      R"({"day":1,"customers":0,"items_sold":[0,0,0],"takings":1.5,"stock":0,"rewards":0,"wages":0,"speed_ups":0,"energy_spent":0,"longest_wait":0})",
      R"({"day":1,"customers":0,"items_sold":[0,0,0],"takings":0,"stock":0,"rewards":0,"wages":0,"speed_ups":0,"energy_spent":0})",
      R"({"day":99999999999,"customers":0,"items_sold":[0,0,0],"takings":0,"stock":0,"rewards":0,"wages":0,"speed_ups":0,"energy_spent":0,"longest_wait":0})",
  };
  for (const char* text : bad) EXPECT_FALSE(parse_day(text)) << text;
  EXPECT_FALSE(parse_accounts("[" + good + ", {}]")) << "one bad day refuses the accounts";
  EXPECT_FALSE(parse_accounts(good)) << "a day is not the accounts";
}

TEST(StoredDays, AShopSavedBeforeDaysIsOnDayOneWithEmptyAccounts) {
  MemoryStore store;
  EXPECT_EQ(stored_today(store, Mode::electronics), DayFigures{});
  EXPECT_TRUE(stored_accounts(store, Mode::electronics).empty());
}

// The text is cut off in the middle of an object, so it cannot be parsed. Reading it has side
// effects on the store: the old text moves to the key with ".damaged" added, and the key itself is
// rewritten as "[]".
TEST(StoredDays, DamagedAccountsAreKeptAsideAndTheShopGoesOnWithEmptyOnes) {
  MemoryStore store;
  const StoredKeys& k = keys_for(Mode::grocery);
  store.set_string(k.accounts, "[{\"day\": 1");
  EXPECT_TRUE(stored_accounts(store, Mode::grocery).empty());
  EXPECT_EQ(store.get_string(k.accounts + ".damaged"), "[{\"day\": 1");
  EXPECT_EQ(store.get_string(k.accounts), "[]");
  // The day number has its own key, apart from the day's figures. That is why unreadable figures
  // cost the shop the day's counts but not its place in the calendar: it is still day 3.
  store.set_int(k.day_number, 3);
  store.set_string(k.day_so_far, "garbage");
  EXPECT_EQ(stored_today(store, Mode::grocery).day, 3);
  EXPECT_EQ(store.get_string(k.day_so_far + ".damaged"), "garbage");
}

// The profit line follows from the other figures: 4520 + 500 - 5000 = 20 cents, shown as $ 0.20.
// The wait of 65 seconds is shown as minutes and seconds, 1:05.
TEST(DayReport, ItsLinesSayTheDayAsAPlayerReadsIt) {
  DayFigures day{.day = 3, .customers = 7, .items_sold = {5, 2, 0}, .takings = 4520, .stock = 5000};
  day.rewards = 500;
  day.speed_ups = 1;
  day.energy_spent = 1.0f;
  day.longest_wait = 65.0;
  const std::vector<std::string> want = {
      "Day 3 is over",
      "Customers served: 7",
      "Sold: Apple 5, Orange 2, Pear 0",
      "Takings: $ 45.20",
      "Spent on stock: $ 50.00",
      "Speed-ups: 1 (1 energy), rewards: $ 5.00",
      "Wages: $ 0.00",
      "Profit: $ 0.20",
      "Best seller: Apple",
      "Longest wait at the till: 1:05",
  };
  EXPECT_EQ(report_lines(Mode::grocery, day), want);
  day.stock = 6000;
  // Stock of 6000 makes the profit -980 cents. The minus sign stands before the dollar sign here.
  // Index 7 is the profit line, so a line added above it in the report moves this check.
  EXPECT_EQ(report_lines(Mode::grocery, day)[7], "Profit: -$ 9.80");
  EXPECT_EQ(next_day_words(day), "Start day 4");
}

}  // namespace
}  // namespace sk
