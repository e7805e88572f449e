#pragma once
// The restocker the player can hire: a person who carries the delivered boxes to the emptiest
// shelf that takes their product, fills it through the shelf's own placement, and throws the
// empty box into the bin.
#include "core/mode.h"
#include "platform/runtime/component.h"

namespace sk {

template <Mode M>
class DeliveryBoxT;
template <Mode M>
class ShelfManagerT;

/// One per gameplay scene. Hired (the roster's stored key), a body comes in at `entrance` and
/// works the floor at a person's pace; let go, it puts down what it carries and walks out. A
/// shop restarted with its restocker hired finds it where it was.
template <Mode M>
class RestockerT : public Component {
 public:
  static constexpr const char* kTypeName =
      M == Mode::grocery ? "GroceryRestocker" : "ElectronicsRestocker";
  static constexpr Mode kMode = M;
  /// The body's tag, by which a restored shop finds it again.
  static constexpr const char* kBodyTag = "restocker";

  Prefab body;               // the restocker's body template
  ObjectRef entrance;        // where it comes in, waits for work and leaves
  ObjectRef bin;             // the waste bin the empty boxes go into
  float walk_speed = 1.4f;   // metres a second
  float act_seconds = 0.4f;  // between two items it puts on a shelf
  float reach = 0.9f;        // how near it stands to a box, a shelf or the bin
  ObjectRef staff_body;      // the body while it is in the shop

  void start() override;
  void update() override;
  void visit(FieldVisitor& v) override;

 private:
  enum class Task { waiting, to_box, to_shelf, filling, to_bin, throwing, to_put_down, leaving };
  void find_work();
  void take_up_the_carried_box();
  bool walk_to(const GameObject& target, float short_by, float dt);
  void pick_up(DeliveryBoxT<M>& box);
  void put_down();
  void fill();
  ShelfManagerT<M>* emptiest_shelf_for(const DeliveryBoxT<M>& box) const;
  DeliveryBoxT<M>* box() const;

  Task task_ = Task::waiting;
  ObjectRef box_;
  ObjectRef shelf_;
  int box_layer_ = 0;  // the box's layer before it was picked up
  double next_act_at_ = 0.0;
};
extern template class RestockerT<Mode::grocery>;
extern template class RestockerT<Mode::electronics>;

}  // namespace sk
