// A whole electronics day of 5,000 customers played by the autopilot from a fresh install: the
// cash ends far past where a 32-bit float drops cents, and what is stored is, to the cent, the
// sum of everything booked on the way.
#include <gtest/gtest.h>

#include "app/autopilot/autopilot.h"
#include "common/temp_dir.h"
#include "core/money.h"
#include "core/stored_keys.h"
#include "platform/services/log.h"
#include "platform/store/data_dir.h"
#include "platform/store/sqlite_store.h"

namespace sk::autopilot {
namespace {

constexpr int kCustomers = 5000;

TEST(LongDay, FiveThousandElectronicsCustomersLeaveTheStoredCashExactToTheCent) {
  test::TempDir folder;
  Options options;
  options.session.data_dir = folder.path().string();
  options.session.seed = 7;
  options.customers = kCustomers;
  options.modes = {Mode::electronics};
  options.progress = nullptr;
  Outcome out;
  {
    LogCapture quiet;  // the game's development notes
    out = run(options);
  }
  ASSERT_TRUE(out.ok()) << out.summary;
  EXPECT_EQ(out.record.of(Mode::electronics).served, kCustomers);

  const MoneyAudit::Account& booked = out.audit.account(Mode::electronics);
  StoreOpening store = SqliteStore::open(folder.path() / std::string(kStoreFileName));
  const double stored = store.store->get_double(keys_for(Mode::electronics).cash);
  EXPECT_GT(stored, 100'000.0) << "the day must reach where a 32-bit float drops cents";
  EXPECT_EQ(cents_of(stored), booked.expected())
      << "stored " << format_cash(stored) << ", booked: start " << format_cents(booked.start)
      << " + bills " << format_cents(booked.bills) << " + bonuses " << format_cents(booked.bonuses)
      << " + rewards " << format_cents(booked.rewards) << " - orders "
      << format_cents(booked.orders);
  EXPECT_EQ(stored, dollars_of(booked.expected())) << "the stored value is the exact amount";
  EXPECT_NE(out.summary.find("clean to the cent (no tolerance)"), std::string::npos) << out.summary;
}

}  // namespace
}  // namespace sk::autopilot
