#pragma once
// Field lists of one component, for copying and snapshots.
#include <string>
#include <vector>

#include "platform/runtime/fields.h"

namespace sk {

struct NamedField {
  std::string name;
  FieldRef ref;
};

/// Every field `component` declares, in declaration order.
std::vector<NamedField> fields_of(Component& component);

/// Maps references of an original tree to those of its copy.
struct RefRemap {
  std::function<SlotId(SlotId)> object;     // identity for objects outside the tree
  std::function<SlotId(SlotId)> component;  // identity for components outside the tree
};

/// Copies `from` into `to` (same kind), remapping references. False on a kind mismatch.
bool copy_field(const FieldRef& from, const FieldRef& to, const RefRemap& remap);

}  // namespace sk
