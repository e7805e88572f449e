#pragma once
// Where a finger on the screen lands. A finger that comes down on a shown button belongs to
// the button: lifted over it, the button is clicked. One on a shown slider drags its handle.
// One on an on-screen key holds the key and also reaches the shop behind it; any other finger
// reaches the shop, that is the touchscreen. A shop finger that slides also walks or looks: on
// the walking half of the screen (the left, or the right when left-handed) it is a touch stick
// round the point it came down on; on the other half its movement turns the view.
// A panel that has only just come up by itself takes no press for a moment (PressDelay). A
// picture or panel shown over the whole screen (a loading screen) hides what is drawn before
// it: a finger there reaches neither those controls nor the shop.
// The window and the programs that play feed their touches here, so both meet the same UI.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/handle.h"
#include "platform/runtime/ui/rect_transform.h"

namespace sk {

class World;
class Button;
class Slider;

/// How the shop fingers walk and look.
struct TouchSticks {
  bool left_handed = false;      // walk on the right half, look on the left
  float stick_radius = 0.12f;    // of the screen's height: the stick's full throw
  float look_per_pixel = 0.12f;  // "Mouse X"/"Mouse Y" units per pixel slid
};

/// Hears every finger the front end gives the router, before the router acts on it.
class TouchObserver {
 public:
  enum class Phase : std::uint8_t { began, moved, ended };
  virtual ~TouchObserver() = default;
  virtual void touched(Phase phase, int finger, glm::vec2 pixel) = 0;
};

class TouchRouter {
 public:
  explicit TouchRouter(World& world) : world_(world) {}

  void began(int finger, glm::vec2 pixel);
  void moved(int finger, glm::vec2 pixel);
  void ended(int finger, glm::vec2 pixel);

  /// The topmost shown button, slider or on-screen key under `pixel`, or null.
  GameObject* control_at(glm::vec2 pixel) const;
  /// Where `object` is on the screen now.
  ScreenRect rect_of(const GameObject& object) const;
  /// Whether a shown control sits on a panel that has only just come up (see PressDelay).
  bool is_any_control_settling() const;
  /// The topmost shown slider under `pixel`, or null.
  GameObject* slider_at(glm::vec2 pixel) const;

  TouchSticks& sticks() { return sticks_; }

  /// Tells `observer` (not owned; null for none) of every finger from now on.
  void set_observer(TouchObserver* observer) { observer_ = observer; }
  /// Whether a finger is being routed now: what the input hears meanwhile comes from the router.
  bool routing() const { return routing_ > 0; }

 private:
  enum class Role { none, stick, look, slider };
  struct Finger {
    int id;
    ObjectRef control;  // the button, key or slider it came down on
    bool to_shop;       // its touch goes on to the touchscreen
    Role role = Role::none;
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
  };
  /// Tells the observer and counts the routing under way, for the scope of one finger's call.
  class Routing {
   public:
    Routing(TouchRouter& router, TouchObserver::Phase phase, int finger, glm::vec2 pixel);
    ~Routing() { --router_.routing_; }
    Routing(const Routing&) = delete;
    Routing& operator=(const Routing&) = delete;

   private:
    TouchRouter& router_;
  };
  /// The topmost control under a pixel, or whether a screen drawn over them all hides them.
  struct Topmost {
    GameObject* control = nullptr;
    bool covered = false;
  };
  Topmost topmost_at(glm::vec2 pixel) const;
  /// Whether `object` is a picture or panel shown over the whole screen.
  bool is_screen_covered_by(const GameObject& object) const;
  Finger* find(int finger);
  void drag(const Finger& finger, glm::vec2 pixel) const;
  /// Every object holding a button, slider or on-screen key in the shown scenes, and every
  /// picture or panel that may cover the screen, in drawing order, whether it is shown now or
  /// not; listed again once the scenes' trees change.
  const std::vector<ObjectRef>& controls() const;
  /// Lists `object` and its children; top layers go to `on_top` (when given), to be listed
  /// after everything else.
  void list_controls(const GameObject& object, std::vector<ObjectRef>* on_top) const;

  World& world_;
  TouchSticks sticks_;
  std::vector<Finger> fingers_;
  TouchObserver* observer_ = nullptr;
  int routing_ = 0;
  mutable std::vector<ObjectRef> controls_;
  mutable std::vector<ObjectRef> on_top_;  // the layers drawn over the rest, kept between lists
  mutable std::vector<ObjectRef> roots_;   // each scene's roots, kept between lists
  mutable std::optional<std::uint64_t> listed_version_;
};

/// The world's touch router, made on first use.
TouchRouter& touch_router_of(World& world);

}  // namespace sk
