#pragma once
// The shop's days in the store: the accounts of the days ended and the day running. A shop
// saved before days were kept reads as day 1 with empty accounts.
#include <vector>

#include "core/day_figures.h"
#include "core/mode.h"

namespace sk {

class Store;

/// The days ended of `mode`, oldest first; empty when none are stored. Accounts that cannot be
/// read are logged and kept aside under their key with ".damaged" appended, and the accounts start
/// empty.
std::vector<DayFigures> stored_accounts(Store& store, Mode mode);
void store_accounts(Store& store, Mode mode, const std::vector<DayFigures>& days);

/// The figures of the day running; a fresh day of the stored day number when there are none
/// or they cannot be read.
DayFigures stored_today(Store& store, Mode mode);
void store_today(Store& store, Mode mode, const DayFigures& today);

}  // namespace sk
