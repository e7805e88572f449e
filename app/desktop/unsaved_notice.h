#pragma once
// What the window says while the disk refuses what the game saves.
#include <string>

#include "game/game_session.h"

namespace sk::desktop {

/// For the player: what waits to be saved, by name, and that it is saved once the disk has
/// room; empty when everything is saved.
std::string unsaved_message(const Unsaved& unsaved);

}  // namespace sk::desktop
