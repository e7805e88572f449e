#pragma once
// The loading screen every scene change of the game goes through: the screen is shown for at
// least its host's whole seconds, its slider climbing by the frame durations, then the next
// scene loads in the background and replaces this one when it is ready.
#include <functional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/ui/slider.h"

namespace sk {

/// One host's loading screen: what it shows, how long, and its one advertising step.
struct LoadingScreenDef {
  ObjectRef screen;    // the host's `loading_screen`
  Ref<Slider> slider;  // the host's `loading_slider`; not reset, it climbs from where it stands
  int seconds = 5;     // the host's duration N
  /// Calls made as the screen is shown (the main menu's native banner); may be empty.
  std::function<void()> on_show;
  /// The host's advertising step, taken once the counted seconds pass `ad_after_seconds`;
  /// empty for hosts without one.
  std::function<void()> ad_step;
  float ad_after_seconds = 0.0f;
  /// The host's flag that its advertising step has been taken, at most once per host.
  bool* ad_taken = nullptr;
};

/// Default: five seconds, no advertising step.
inline LoadingScreenDef default_loading_screen(ObjectRef screen, Ref<Slider> slider) {
  LoadingScreenDef def;
  def.screen = std::move(screen);
  def.slider = std::move(slider);
  return def;
}

/// The routine itself; start it on the host with `start_loading_screen`. A scene that cannot be
/// loaded is logged and the screen is taken down, so the player stays where they were.
Routine load_scene(Component& host, std::string scene_to_load, LoadingScreenDef def);

/// Starts `load_scene` as a routine of `host`, named "load_scene".
void start_loading_screen(Component& host, std::string scene_to_load, LoadingScreenDef def);

}  // namespace sk
