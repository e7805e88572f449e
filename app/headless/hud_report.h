#pragma once
#include <string>

#include "core/mode.h"

namespace sk {
/// The heads-up display of the running gameplay scene as text lines.
std::string hud_report(Mode mode);
}  // namespace sk
