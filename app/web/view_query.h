#pragma once
// What the page's tests may read of the game, never write: the last frame as drawn (its
// texts and controls where they were drawn), the guide's arrow as the camera shows it, and
// the camera itself. A browser test acts only by touches; this is its eyes.
namespace sk::desktop {
class DesktopApp;
}

namespace sk::web {

/// The game whose frames the query reads; null before it starts.
void watch_for_tests(desktop::DesktopApp* app);

}  // namespace sk::web
