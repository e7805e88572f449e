#pragma once
#include <functional>
#include <vector>

#include "platform/runtime/component.h"

namespace sk {

/// Calls bound in a scene file or added in code, run in order.
class UiEvent {
 public:
  using Listener = std::function<void(const MethodArg&)>;
  void add_listener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void remove_all_listeners() { listeners_.clear(); }
  bool has_listeners() const { return !listeners_.empty(); }
  /// Runs the scene's bound calls, then the code listeners. `dynamic` is passed to bound
  /// calls without a fixed argument (a slider's new value).
  void invoke(World& world, const std::vector<PersistentCall>& bound, const MethodArg& dynamic);

 private:
  std::vector<Listener> listeners_;
};

/// A UI button. A click does nothing unless it is interactable and on an active object.
class Button : public Component {
 public:
  static constexpr const char* kTypeName = "Button";
  bool interactable = true;
  std::vector<PersistentCall> on_click;
  UiEvent clicked;  // code listeners

  /// The player's tap on the button. False when the button did not take it.
  bool click();
  void visit(FieldVisitor& v) override {
    v("interactable", interactable);
    v("on_click", on_click);
  }
};

}  // namespace sk
