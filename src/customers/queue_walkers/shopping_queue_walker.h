#pragma once
// A figure that buys at a product point, then queues at the bill line and walks between the
// payment stations, waiting while other figures stand close.
#include <vector>

#include "platform/actors/nav_mesh_agent.h"
#include "platform/runtime/component.h"

namespace sk {

/// Moves its figure only through its navigation agent. It walks to `product_point` (when
/// set) and buys there once, then to `payment_line` (when set). From then on, at each
/// arrival it looks for other figures: colliders on the `customer_layer` layers within
/// `detection_radius` of it, its own object's excepted. While there are some it stands (stopped,
/// `is_waiting_at_counter`); once there are none it is released and walks to the next payment
/// station in turn, the first being station 1 (station 0 when there is only one).
class ShoppingQueueWalker : public Component {
 public:
  static constexpr const char* kTypeName = "ShoppingQueueWalker";
  static constexpr float kDefaultDetectionRadius = 2.0f;

  ObjectRef product_point;  // may be absent
  std::vector<ObjectRef> payment_stations;
  ObjectRef payment_line;  // may be absent
  /// Negative or not a number: logged, and the default is used.
  float detection_radius = kDefaultDetectionRadius;
  /// Layer mask: bit n set counts figures on layer n.
  int customer_layer = 0;
  /// The station last chosen; starts at 0.
  int payment_station_index = 0;
  /// The figure's own agent, taken when the scene starts.
  Ref<NavMeshAgent> agent;
  /// Set once the figure has bought; it does not go back to the product point or the line.
  bool has_product = false;
  /// Set while it stands at the line because others are near.
  bool is_waiting_at_counter = false;

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  void purchase_rule();
  void line_rule();
  bool others_nearby();
  void walk_to_next_station();

  std::vector<ObjectRef> nearby_;  // filled by each look around, kept to allocate nothing
};

}  // namespace sk
