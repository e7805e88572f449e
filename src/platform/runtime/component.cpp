#include "platform/runtime/component.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

#include "platform/runtime/world.h"

namespace sk {
namespace {
// Table entries of a component cast: not looked at yet, or not of the target class; any other
// value is the byte offset of the target part.
constexpr std::int32_t kUnknownClass = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kOtherClass = kUnknownClass + 1;
// Class indices handed out so far.
std::atomic<std::uint32_t> g_next_type_index{0};
}  // namespace

std::uint32_t next_component_type_index() {
  return g_next_type_index++;
}

void* cached_component_cast(Component* component, ComponentCastCache& cache,
                            void* (*cast)(Component*)) {
  if (component == nullptr) return nullptr;
  // Not attached to a world yet: it has no class record to file the answer under.
  if (component->type_ == nullptr) return cast(component);
  const std::uint32_t index = component->type_->index;
  // Room for every class known so far at once, so a lookup of a class not met before costs
  // no allocation in the middle of a frame.
  if (index >= cache.offsets.size())
    cache.offsets.resize(std::max<std::size_t>(index + 1, g_next_type_index.load()), kUnknownClass);
  std::int32_t& offset = cache.offsets[index];
  auto* bytes = reinterpret_cast<char*>(component);
  if (offset == kUnknownClass) {
    // Every component of one class has its parts at the same places.
    void* target = cast(component);
    offset = target != nullptr ? static_cast<std::int32_t>(static_cast<char*>(target) - bytes)
                               : kOtherClass;
  }
  return offset == kOtherClass ? nullptr : bytes + offset;
}

GameObject& Component::game_object() const {
  GameObject* o = object_.get();
  assert(o != nullptr && "component outlived its object");
  return *o;
}

std::string_view Component::type_name() const {
  return type_ != nullptr ? std::string_view(type_->name) : std::string_view();
}

void Component::set_enabled(bool enabled) {
  world_->set_component_enabled(*this, enabled);
}

void Component::set_updates_each_frame(bool on) {
  updates_each_frame_ = on;
  if (on && world_ != nullptr) world_->list_updater(*this);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !destroying_ && game_object().active_in_hierarchy();
}

void Component::start_routine(Routine routine, std::string_view name) {
  world_->start_routine(*this, std::move(routine), name);
}
void Component::stop_routine(std::string_view name) {
  world_->stop_routines(id_, name, false);
}
void Component::stop_all_routines() {
  world_->stop_routines(id_, {}, true);
}

void Component::invoke(std::string_view method, float delay) {
  world_->add_invoke(*this, method, delay, -1.0);
}
void Component::invoke_repeating(std::string_view method, float delay, float rate) {
  world_->add_invoke(*this, method, delay, rate > 0.0f ? rate : 0.0);
}
void Component::cancel_invoke(std::string_view method) {
  world_->cancel_invokes(id_, method, false);
}
void Component::cancel_invoke() {
  world_->cancel_invokes(id_, {}, true);
}
bool Component::is_invoking(std::string_view method) const {
  return world_->has_invoke(id_, method);
}

namespace {
/// Finds one method by name and calls it.
class MethodCaller final : public FieldVisitor {
 public:
  MethodCaller(std::string_view name, const MethodArg& arg) : name_(name), arg_(arg) {}
  bool found = false;

 protected:
  void visit_field(std::string_view, const FieldRef&) override {}
  void visit_method(std::string_view, const MethodRef& method) override {
    found = true;
    call_ = method.call;
  }
  bool wants_fields() const override { return false; }
  bool wants_method(std::string_view name) const override { return !found && name == name_; }

 public:
  void run() {
    if (call_) call_(arg_);
  }

 private:
  std::string_view name_;
  const MethodArg& arg_;
  std::function<void(const MethodArg&)> call_;
};
}  // namespace

bool Component::call_method(std::string_view name, const MethodArg& arg) {
  MethodCaller caller(name, arg);
  visit(caller);
  // Called after the visit so the method may change the component freely.
  caller.run();
  return caller.found;
}

bool Component::has_method(std::string_view name) {
  static const MethodArg kNone;
  MethodCaller finder(name, kNone);
  visit(finder);
  return finder.found;
}

}  // namespace sk
