#pragma once
// A counting stand-in for the host that copies the data folder into lasting storage.
#include "platform/services/durable_storage.h"

namespace sk::test {

/// Counts the copies the frames hand over while it lives; starts with no commit waiting and
/// puts the host's own copier back when it goes.
class SyncCounter {
 public:
  SyncCounter() {
    flush_durable_sync();
    set_durable_sync_sink([this] { ++copies_; });
  }
  ~SyncCounter() { set_durable_sync_sink({}); }
  SyncCounter(const SyncCounter&) = delete;
  SyncCounter& operator=(const SyncCounter&) = delete;

  int copies() const { return copies_; }

 private:
  int copies_ = 0;
};

}  // namespace sk::test
