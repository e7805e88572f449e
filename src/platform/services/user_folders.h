#pragma once
// The folders a Linux desktop gives a program for its own files, by the XDG base directory
// rules: $XDG_<KIND>_HOME/storekeeper, else the default under $HOME.
#include <filesystem>
#include <optional>

namespace sk {

enum class UserFolder {
  data,    // $XDG_DATA_HOME, else ~/.local/share: what the player made (screenshots)
  state,   // $XDG_STATE_HOME, else ~/.local/state: the log
  cache,   // $XDG_CACHE_HOME, else ~/.cache: what may be lost (the remote answer's cache)
  config,  // $XDG_CONFIG_HOME, else ~/.config
};

/// The game's folder of `kind`. Empty and relative values count as not set, as the rules ask;
/// nothing when neither the variable nor HOME gives an absolute path.
std::optional<std::filesystem::path> user_folder(UserFolder kind);

}  // namespace sk
