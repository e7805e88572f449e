#pragma once
// The rewards themselves: cash or energy added to a mode's wallet, which the heads-up display
// of that mode's running gameplay scene follows. A reward never moves the level bar.
#include "core/mode.h"

namespace sk {

class World;

/// Adds `amount` to the mode's "Totalcash"; the HUD cash shows the new total as "0.00".
void grant_cash(World& world, Mode mode, float amount);
/// Adds `amount` to the mode's "TotalEnergy"; the HUD energy shows the new total as a plain
/// number ("6", not "6.00").
void grant_energy(World& world, Mode mode, float amount);

}  // namespace sk
