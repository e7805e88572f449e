#pragma once
// Which life of the process-wide ads state an answer belongs to. Tests start the state afresh;
// an answer to a fetch, load or show made before that finds another generation and is dropped.
#include <cstdint>

namespace sk {

std::uint64_t ads_generation();
/// Starts a new generation; the start-up may run again in it.
void next_ads_generation();
/// Whether the start-up ran in this generation (it runs once per start of the app).
bool& ads_started_up();

}  // namespace sk
