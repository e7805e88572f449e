/*
 * Changes one mode's cash and energy in the world's store and announces each change to the
 * listeners. Cash entries go through book, while the energy methods write their own key; both end
 * in tell, which reads the totals back from the store. Since a wallet caches no totals, several
 * wallets on the same world and mode agree.
 */
#include "core/wallet.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/stored_keys.h"
#include "platform/runtime/world.h"

namespace sk {

WalletListeners::Connection WalletListeners::connect(Listener listener) {
  const Connection connection = next_++;
  entries_.push_back({connection, std::move(listener)});
  return connection;
}

void WalletListeners::disconnect(Connection connection) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [connection](const Entry& e) { return e.connection == connection; });
  // Emptied, not erased: a raise in progress keeps its place in the list.
  if (it != entries_.end()) it->listener = nullptr;
}

void WalletListeners::raise(const WalletChange& change) {
  // By index: a listener may connect another while it is told.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].listener) {
      // Called through a copy, because the listener may disconnect itself or connect another,
      // which can move the entries.
      const Listener listener = entries_[i].listener;
      listener(change);
    }
  // Entries emptied by disconnect go only now, when this loop no longer needs its indexes.
  std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
}

Wallet::Wallet(World& world, Mode mode) : world_(world), store_(world.store()), mode_(mode) {}

WalletListeners& Wallet::listeners(World& world) {
  if (WalletListeners* found = world.service<WalletListeners>()) return *found;
  return world.set_service(std::make_unique<WalletListeners>());
}

Cents Wallet::cash() const {
  return cents_of(store_.get_double(keys_for(mode_).cash));
}

float Wallet::energy() const {
  return store_.get_float(keys_for(mode_).energy);
}

bool Wallet::can_pay(Cents total) const {
  return total > 0 && total <= cash();
}

Cents Wallet::take_payment(double bill) {
  const Cents booked = cents_of(bill);
  book(WalletEntry::payment, booked);
  return booked;
}

bool Wallet::pay_order(Cents total) {
  if (!can_pay(total)) return false;
  // Booked negative: with 1000 cents in cash, an order of 250 leaves 750 and listeners hear -250.
  book(WalletEntry::order, -total);
  return true;
}

bool Wallet::pay_wages(Cents total) {
  if (!can_pay(total)) return false;
  book(WalletEntry::wages, -total);
  return true;
}

void Wallet::add_bonus(Cents amount) {
  book(WalletEntry::bonus, amount);
}

void Wallet::add_reward(Cents amount) {
  book(WalletEntry::reward, amount);
}

void Wallet::add_energy(float amount) {
  store_.set_float(keys_for(mode_).energy, energy() + amount);
  tell(WalletEntry::energy_reward, 0);
}

bool Wallet::spend_energy(float cost) {
  const float left = energy();
  // Spending the exact remainder is allowed: 3.0 energy pays a cost of 3.0 and leaves 0.
  if (left < cost) return false;
  store_.set_float(keys_for(mode_).energy, left - cost);
  tell(WalletEntry::speed_up, 0);
  return true;
}

void Wallet::book(WalletEntry entry, Cents amount) {
  // Summed in cents, stored as the double nearest the exact amount.
  store_.set_double(keys_for(mode_).cash, dollars_of(cash() + amount));
  // Must follow the write, or listeners would hear the old total.
  tell(entry, amount);
}

void Wallet::tell(WalletEntry entry, Cents amount) {
  listeners(world_).raise({mode_, entry, amount, cash(), energy()});
}

}  // namespace sk
