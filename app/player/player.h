#pragma once
// A player's hands and eyes, for the autopilot and the played tests. It acts only as a person
// at the phone can: fingers on the
// screen through the touch router (buttons and sliders at their rectangles, on-screen keys,
// taps on the shop where the camera shows things), keyboard keys and pointer movement. It reads
// the scene to decide, and never changes it.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/player/stuck.h"
#include "platform/input/key.h"
#include "platform/runtime/world.h"
#include "platform/services/random.h"

namespace sk {
class Camera;
}

namespace sk::player {

class Player {
 public:
  /// Frames of `frame_seconds`; the player's own choices come from `seed`.
  Player(World& world, double frame_seconds, std::uint64_t seed);

  World& world() { return world_; }
  /// The player's choices: its own generator, apart from the game's.
  Random& choices() { return choices_; }

  // ---- Time ------------------------------------------------------------------------------
  void frame();
  void run(double seconds);
  /// Frames until `done`, at most `seconds` of game time; false when it never came.
  bool run_until(const std::function<bool()>& done, double seconds);
  /// As `run_until`, but stuck when `done` never came, naming `looking_for`.
  void wait_for(const std::function<bool()>& done, double seconds, std::string_view looking_for);
  /// Called after every frame (the progress report and the chart's samples).
  void on_frame(std::function<void()> observer) { observers_.push_back(std::move(observer)); }
  double frame_seconds() const { return frame_; }

  // ---- What is being done, for the report when it stops ------------------------------------
  void set_step(std::string step) { step_ = std::move(step); }
  const std::string& step() const { return step_; }
  std::string scene_name();
  [[noreturn]] void stuck(std::string looking_for);

  // ---- Reading the scene -----------------------------------------------------------------
  /// The object at `path` ("Canvas/Panel/Play") of the running scene, shown or not; null when
  /// there is none.
  GameObject* object_at(std::string_view path);
  /// As `object_at`, stuck when there is none.
  GameObject& require(std::string_view path);
  bool shown(std::string_view path);
  static bool shown(const ObjectRef& object) { return object && object->active_in_hierarchy(); }
  /// Whether the button, slider or key at `path` is shown and the topmost control at its middle.
  bool reachable(std::string_view path);
  /// The first amount in a text: "$ 1.5" as the price panel shows it, "+10.00 cash" on a video
  /// button; 0 when it shows none.
  static float amount_in(const std::string& text);

  // ---- Fingers ---------------------------------------------------------------------------
  /// What the player does when a panel has come up over what it wants to touch (the shop
  /// closes its offers and notes); nothing by default. Called once before giving up.
  void set_screen_clearer(std::function<void()> clear) { clearer_ = std::move(clear); }
  /// Runs the screen clearer, if any and not already running; whether it ran.
  bool clear_screen();
  /// Looks a moment at panels that have only just come up, until they take presses (at most
  /// two seconds): one may come up as soon as another is closed.
  void let_panels_settle();
  /// A finger on the middle of the button at `path`, lifted a frame later. Stuck when the
  /// button is hidden, takes no taps or is covered by another control.
  void click(std::string_view path);
  /// As `click`, false (and nothing done) when the button cannot be reached.
  bool try_click(std::string_view path);
  /// A finger on the button at `path` where it is reached, as a person taps what they see;
  /// whether the button took the tap (false when hidden, covered or taking no taps).
  bool tap_button(std::string_view path);
  /// A finger held for a frame on the on-screen key at `path`.
  void press_key(std::string_view path);
  /// A finger put down on (or lifted from) the on-screen key at `path`, held between frames.
  void hold_key(std::string_view path, bool down);
  /// Drags the slider at `path` to where it shows `value`.
  void drag_slider(std::string_view path, float value);
  /// A finger put down at `pixel` (or lifted from where it went down), held between frames:
  /// a press on whatever lies there, or comes there meanwhile.
  void hold_finger(glm::vec2 pixel, bool down);
  /// The middle of the control at `path` on the screen, shown or not: where a person who has
  /// seen it once expects it.
  glm::vec2 where(std::string_view path);
  /// A tap on the shop at `pixel`: down, a frame, up, a frame. Stuck when a control covers it.
  void tap_pixel(glm::vec2 pixel);
  /// A tap where `camera` shows `point`; stuck when the camera does not show it on the screen.
  void tap_point(const Camera& camera, glm::vec3 point, std::string_view what);
  /// What a tap where `camera` shows `point` lands on first, for a report.
  std::string tap_lands_on(const Camera& camera, glm::vec3 point);

  // ---- Full-screen ads -------------------------------------------------------------------
  /// Whether a full-screen ad is on the screen, over everything, as a person sees it.
  bool ad_up();
  /// What the ad up says it is ("Rewarded video", "Ad"); empty when none is up.
  std::string ad_title();
  /// Whether the ad's close button shows and takes a tap.
  bool ad_closable();
  /// Waits for the ad's close button (at most `seconds`) and taps it; stuck when no ad is up
  /// or its close button never shows.
  void close_ad(double seconds = 30.0);
  /// From now on every full-screen ad is closed as soon as its close button shows, whatever the
  /// player waits for meanwhile; a touch waits until the ad is gone, and time under an ad does
  /// not count against a wait.
  void close_ads_as_they_come(bool on) { closing_ads_ = on; }
  /// Full-screen ads this player closed.
  int ads_closed() const { return ads_closed_; }
  /// Game seconds since an ad was last on the screen (a day when none was).
  double seconds_since_an_ad() const;

  // ---- Options ---------------------------------------------------------------------------
  /// The Options panel's field of view, set to `degrees` (vertical; 0 for the cameras' own),
  /// as the window passes the player's choice on.
  void choose_field_of_view(float degrees);

  // ---- Keys and pointer --------------------------------------------------------------------
  void hold(Key key, bool down);
  /// Lets go of every key and finger held.
  void release_all();
  /// Pointer movement for this frame's "Mouse X" and "Mouse Y".
  void move_pointer(glm::vec2 delta);

 private:
  GameObject* find_object(std::string_view path);
  /// Closes the ad up when its close button shows and ads are closed as they come.
  void close_a_closable_ad();
  /// Taps the shown ad's close button once, counting the ad closed when the tap lands.
  void tap_ad_close();
  /// Before a touch or a key: with ads closed as they come, waits until none is up.
  void wait_out_ad();

  World& world_;
  double frame_;
  Random choices_;
  std::string step_ = "starting";
  std::vector<std::function<void()>> observers_;
  std::function<void()> clearer_;
  bool clearing_ = false;
  std::set<Key> keys_;
  struct HeldFinger {
    int id;
    std::string path;
    glm::vec2 at;
  };
  std::vector<HeldFinger> held_;
  /// The finger of `hold_finger`, while it is down.
  std::optional<HeldFinger> free_finger_;
  int next_finger_ = 10;
  // Objects found by path in the running scene: looking them up walks every object.
  bool closing_ads_ = false;
  bool in_ad_close_ = false;
  int ads_closed_ = 0;
  double seconds_under_ads_ = 0.0;  // with ads closed as they come
  double ad_last_seen_at_ = -86400.0;
  // Looked up by the path as given, with no string made for it (the player asks every frame).
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const {
      return std::hash<std::string_view>{}(path);
    }
  };
  std::unordered_map<std::string, ObjectRef, PathHash, std::equal_to<>> found_;
  SceneId found_in_ = 0;
};

}  // namespace sk::player
