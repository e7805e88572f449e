#pragma once
// The outside services the game reaches (ads, remote configuration, push messaging) hand
// over their callbacks at one point of the frame, on the main thread.

namespace sk {

/// Runs the due callbacks of every installed outside service, `elapsed_seconds` of game time
/// after the last call. The frame loop calls it once per frame.
void dispatch_outside_services(double elapsed_seconds);

}  // namespace sk
