#pragma once
// Both programs play from the content found the one way (game/content_dir.h); content that is
// not there stops them before the game starts, saying where they looked.
#include "game/game_session.h"

namespace sk {

/// Sets `options.content_dir` to the folder to play from. False, with a message on stderr that
/// starts with `program` and names where it looked, when no folder is there.
bool settle_content_dir(SessionOptions& options, const char* program);

}  // namespace sk
