#pragma once
// A list of callbacks raised together, safe to change from inside one of its own callbacks.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sk {

/// Handlers called in the order they were added. A handler added while the list is being
/// raised waits for the next raise; one removed meanwhile is skipped from then on. Raising
/// allocates nothing.
template <class... Args>
class Multicast {
 public:
  using Handler = std::function<void(Args...)>;
  /// Names one added handler; zero is never handed out, so it can stand for "none".
  using Id = std::uint32_t;

  Id add(Handler handler) {
    assert(handler && "add a callable handler");
    const Id id = ++last_id_;
    entries_.push_back({id, std::make_unique<Handler>(std::move(handler))});
    return id;
  }
  Id operator+=(Handler handler) { return add(std::move(handler)); }

  /// Returns false when no handler has this id (already removed, or never added).
  bool remove(Id id) {
    for (auto& entry : entries_) {
      if (entry.id != id || id == 0) continue;
      entry.id = 0;
      // A handler may be running right now; its storage goes only once no raise is running.
      if (raising_ == 0) compact();
      return true;
    }
    return false;
  }

  void raise(Args... args) {
    ++raising_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].id == 0) continue;
      // The vector may grow inside the call; the handler itself stays where it is.
      Handler* handler = entries_[i].handler.get();
      (*handler)(args...);
    }
    if (--raising_ == 0) compact();
  }

  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& entry : entries_)
      if (entry.id != 0) ++n;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    Id id;
    std::unique_ptr<Handler> handler;
  };

  void compact() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
  }

  std::vector<Entry> entries_;
  Id last_id_ = 0;
  int raising_ = 0;
};

}  // namespace sk
