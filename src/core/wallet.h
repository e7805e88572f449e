#pragma once
// The wallet: the one owner of a shop's cash (and of the energy a speed-up spends). Every
// payment, order, bonus, reward and speed-up goes through it; it writes the stored keys and
// tells its listeners (the HUD) what changed.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/mode.h"
#include "core/money.h"

namespace sk {

class Store;
class World;

/// What moved the cash or the energy.
enum class WalletEntry { payment, order, bonus, reward, energy_reward, speed_up, wages };

/// One change, as the listeners hear it: the mode's totals after it.
struct WalletChange {
  Mode mode = Mode::grocery;
  WalletEntry entry = WalletEntry::payment;
  Cents amount = 0;  ///< the cents booked: negative for an order, 0 for the energy entries
  Cents cash = 0;    ///< the mode's cash after the change
  float energy = 0.0f;
};

/// The listeners of every mode's wallet in one world, heard in the order they connected. A
/// world service, so tests and sessions never share listeners.
class WalletListeners {
 public:
  using Listener = std::function<void(const WalletChange&)>;
  using Connection = std::uint64_t;

  /// Adds `listener`; the connection disconnects it. Never 0.
  Connection connect(Listener listener);
  /// Removes the listener of `connection`; an unknown one is ignored. Safe inside a raise.
  void disconnect(Connection connection);
  void raise(const WalletChange& change);

 private:
  struct Entry {
    Connection connection;
    Listener listener;
  };
  std::vector<Entry> entries_;
  Connection next_ = 1;
};

/// A view of one mode's cash and energy in `world`'s store. The stored cash key keeps its
/// float type and holds the exact amount (a double of whole cents); a value written before
/// as a 32-bit float reads rounded to the cent. Cheap to make: it holds no state of its own.
class Wallet {
 public:
  Wallet(World& world, Mode mode);

  /// The listeners of `world`'s wallets, made on first use.
  static WalletListeners& listeners(World& world);

  Cents cash() const;
  float energy() const;
  /// True when an order of `total` can be paid: more than nothing, no more than the cash.
  bool can_pay(Cents total) const;

  /// A customer's bill, rounded to the cent, joins the cash. Returns the cents booked.
  Cents take_payment(double bill);
  /// Pays an order of `total`; refuses (false, nothing changes) what `can_pay` refuses.
  bool pay_order(Cents total);
  /// Pays the staff's wages for a day; refuses (false, nothing changes) what `can_pay` refuses.
  bool pay_wages(Cents total);
  /// A bonus coin or a reward video's cash.
  void add_bonus(Cents amount);
  void add_reward(Cents amount);
  /// A reward video's energy.
  void add_energy(float amount);
  /// A delivery speed-up: spends `cost` energy, or refuses (false) when there is less.
  bool spend_energy(float cost);

 private:
  void book(WalletEntry entry, Cents amount);
  void tell(WalletEntry entry, Cents amount);

  World& world_;
  Store& store_;
  Mode mode_;
};

}  // namespace sk
