#pragma once
// The way customers walk through the shop: the scene's route points, in order.
#include <vector>

#include "platform/runtime/component.h"

namespace sk {

/// On the root of a route placed in the scene. A customer template cannot name scene objects,
/// so each customer finds its route by the route object's name when it starts walking and
/// walks these points with its route follower.
class CustomerPath : public Component {
 public:
  static constexpr const char* kTypeName = "CustomerPath";

  /// The route points, walked in order from the first.
  std::vector<ObjectRef> waypoints;

  /// True when every point is set and there is at least one.
  bool complete() const;

  void awake() override;
  void visit(FieldVisitor& v) override;
};

}  // namespace sk
