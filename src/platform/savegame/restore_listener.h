#pragma once
// A callback for components that do fresh-object work the snapshot makes unnecessary.

namespace sk {

/// A component that also derives from this hears when the snapshot has put its object back.
/// It is called once every object of the snapshot is in place, with the fields and placement
/// restored; a copy has had awake and on_enable by then (unless it was saved inactive), and no
/// component of the scene has started yet when the restore runs as the scene opens.
class RestoreListener {
 public:
  virtual ~RestoreListener() = default;
  virtual void on_restored() = 0;
};

}  // namespace sk
