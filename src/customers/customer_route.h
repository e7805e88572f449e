#pragma once
// A customer's progress along its route: what the root of a customer keeps, and what the save
// game keeps of it.
#include <string>

#include "core/mode.h"
#include "platform/runtime/component.h"
#include "platform/savegame/restore_listener.h"

namespace sk {

class SplineFollower;

/// On the customer root (tag "mainparent"). The body, its first child, waits inactive in the
/// template; 0.07 s after this starts, the body is put on its route and walks. A customer
/// restored from a saved scene walks on from `route_points_passed`.
template <Mode M>
class CustomerRouteT : public Component, public RestoreListener {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryCustomerRoute" : "ElectronicsCustomerRoute";
  static constexpr Mode kMode = M;
  /// Seconds between the start of the route state and the body's first step.
  static constexpr float kStartDelay = 0.07f;
  /// Customers restored at the same route point set off this many seconds apart, one behind
  /// the other, rather than walking on as one; so does a new customer and one restored at the
  /// route's start.
  static constexpr float kRestoredSpacing = 2.5f;
  /// The route a customer of this mode walks unless its template names another.
  static constexpr const char* kDefaultRoute =
      M == Mode::grocery ? "CustomerRoute" : "CustomerRouteElec";

  int route_points_passed = 0;        // route points passed; 0 for a fresh customer
  int items_taken = 0;                // items taken at the shelf; what the counter scans
  Ref<SplineFollower> customer_path;  // the body's route follower
  ObjectRef customer_body;            // the body
  std::string product_names;          // the product taken
  /// Name (or path) of the scene object whose CustomerPath the body walks, used when the
  /// follower has no route of its own.
  std::string route = kDefaultRoute;

  /// One more route point passed; bound to the follower's waypoint event.
  void change_movement();
  /// Puts the body on its route (from `route_points_passed` when above 0) and sets it walking.
  void wait();

  /// The body: `customer_body`, else the first child; null when there is none.
  GameObject* body() const;
  /// The body's follower: `customer_path`, else the one on the body.
  SplineFollower* follower() const;

  void start() override;
  /// Back from a saved scene: waits its turn behind the customers restored at its route point.
  void on_restored() override;
  void visit(FieldVisitor& v) override;

 private:
  bool take_route(SplineFollower& follower) const;
  float delay_behind_restored_at_start() const;
  float start_delay_ = kStartDelay;
  bool restored_ = false;
  double sets_off_at_ = 0.0;  // world time of the first step; set at start
};
extern template class CustomerRouteT<Mode::grocery>;
extern template class CustomerRouteT<Mode::electronics>;

}  // namespace sk
