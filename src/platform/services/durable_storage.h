#pragma once
// Where the data folder lives in memory and the host copies it into lasting storage (the
// browser keeps it in IndexedDB), a commit lasts only once that copy is made. The store and
// the snapshots ask for a copy after each commit; the frame's end makes one for all of them.
// On a disk every commit lasts already, and nothing is asked of anyone.
#include <functional>

namespace sk {

/// A commit of the data folder's files is made: it must reach lasting storage at the end of
/// this frame. Cheap, and called as often as there are commits.
void request_durable_sync();

/// Whether a commit waits for the next flush.
bool durable_sync_requested();

/// Once at the end of each frame: hands one copy to the host when any commit asked for one
/// since the last flush, else does nothing. The host runs one copy at a time and makes one
/// more after it when asked meanwhile, so a copy in flight never misses a later commit.
void flush_durable_sync();

/// Who makes the copy: the page's storage in the browser, nobody natively. A test puts a
/// counting stand-in here; an empty function puts the host's own back.
void set_durable_sync_sink(std::function<void()> sink);

}  // namespace sk
