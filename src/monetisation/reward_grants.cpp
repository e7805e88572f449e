/*
 * Both grants go through a temporary wallet for the mode; only cash is converted, by `cents_of`.
 */
#include "monetisation/reward_grants.h"

#include "core/money.h"
#include "core/wallet.h"

namespace sk {

void grant_cash(World& world, Mode mode, float amount) {
  Wallet(world, mode).add_reward(cents_of(amount));
}

void grant_energy(World& world, Mode mode, float amount) {
  Wallet(world, mode).add_energy(amount);
}

}  // namespace sk
