/*
 * Lists a component's fields as references into that component and copies one such reference's
 * value into another of the same kind. The list comes from running the component's own `visit`, so
 * its pointers hold only while the component lives. Copying goes by the alternative held in the
 * `FieldRef`, and references inside the value pass through the `RefRemap` on the way.
 */
#include "platform/runtime/field_walk.h"

#include "platform/runtime/component.h"

namespace sk {
namespace {
class Collector final : public FieldVisitor {
 public:
  std::vector<NamedField> fields;

 protected:
  void visit_field(std::string_view name, const FieldRef& ref) override {
    fields.push_back({std::string(name), ref});
  }
};

template <class... Ts>
struct overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
overloaded(Ts...) -> overloaded<Ts...>;
}  // namespace

std::vector<NamedField> fields_of(Component& component) {
  Collector collector;
  component.visit(collector);
  // A member is not moved implicitly on return, so without `std::move` the whole vector would be
  // copied.
  return std::move(collector.fields);
}

bool copy_field(const FieldRef& from, const FieldRef& to, const RefRemap& remap) {
  // With equal indices, each `std::get` on `to` below finds its alternative and cannot throw.
  if (from.index() != to.index()) return false;
  return std::visit(overloaded{
                        [&](const ComponentRefField& src) {
                          // A null id stays null without reaching the remap, which therefore only
                          // sees ids that were set.
                          const auto& dst = std::get<ComponentRefField>(to);
                          *dst.id = src.id->null() ? SlotId{} : remap.component(*src.id);
                          return true;
                        },
                        [&](ObjectRef* src) {
                          *std::get<ObjectRef*>(to) =
                              ObjectRef(src->id().null() ? SlotId{} : remap.object(src->id()));
                          return true;
                        },
                        [&](std::vector<PersistentCall>* src) {
                          auto* dst = std::get<std::vector<PersistentCall>*>(to);
                          *dst = *src;
                          for (PersistentCall& call : *dst)
                            if (!call.target.id().null())
                              call.target = ObjectRef(remap.object(call.target.id()));
                          return true;
                        },
                        [&](const ListField& src) {
                          const auto& dst = std::get<ListField>(to);
                          const std::size_t n = src.size();
                          // Resizing comes first because `element(i)` refers to storage inside the
                          // vector, which a later resize could move.
                          dst.resize(n);
                          for (std::size_t i = 0; i < n; ++i)
                            if (!copy_field(src.element(i), dst.element(i), remap)) return false;
                          return true;
                        },
                        [&](auto* src) {
                          using P = std::remove_reference_t<decltype(src)>;
                          *std::get<P>(to) = *src;
                          return true;
                        },
                    },
                    from);
}

}  // namespace sk
