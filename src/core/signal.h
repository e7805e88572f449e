#pragma once
// A typed signal: a component below raises it, the components above that care listen. The one
// who raises does not know who listens.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace sk {

namespace detail {
/// What a connection needs of its signal, whatever the signal's arguments.
class SignalListeners {
 public:
  virtual ~SignalListeners() = default;
  virtual void drop(std::uint64_t id) = 0;
};
}  // namespace detail

/// One listener's hold on a signal. Ends when it is destroyed (kept as a member of the listening
/// component, it ends with the component) or disconnected; moving hands the hold over. It outlives
/// its signal safely: then it holds nothing.
class [[nodiscard]] Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SignalListeners> signal, std::uint64_t id)
      : signal_(std::move(signal)), id_(id) {}
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Connection(Connection&& other) noexcept
      : signal_(std::move(other.signal_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      disconnect();
      signal_ = std::move(other.signal_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Connection() { disconnect(); }

  /// The listener hears nothing more from this connection; a second call does nothing.
  void disconnect() {
    if (auto signal = signal_.lock()) signal->drop(id_);
    signal_.reset();
    id_ = 0;
  }
  /// Whether the listener still hears the signal (false once either side has gone).
  bool connected() const { return id_ != 0 && !signal_.expired(); }

 private:
  std::weak_ptr<detail::SignalListeners> signal_;
  std::uint64_t id_ = 0;
};

/// Listeners are called in the order they connected. A listener is a component: it is called
/// while it exists and is enabled; one destroyed (its handle tests false) is never called again,
/// one disabled is passed over until it is enabled again. A listener connected during a raise
/// hears the next raise, not this one; one disconnected during a raise is not called after that.
template <class... Args>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// `call` runs at each raise while `listener` lives and is enabled and the connection holds.
  Connection connect(const Component& listener, std::function<void(Args...)> call) {
    const std::uint64_t id = listeners_->add(listener.id(), std::move(call));
    return Connection(listeners_, id);
  }

  /// Calls every listener that can hear; returns how many were called.
  std::size_t raise(Args... args) {
    // The list stays alive through the raise, even if a listener ends the signal's owner.
    std::shared_ptr<Listeners> listeners = listeners_;
    return listeners->raise(args...);
  }

  /// Listeners connected, whether or not they can hear right now.
  std::size_t listener_count() const { return listeners_->count(); }

 private:
  class Listeners final : public detail::SignalListeners {
   public:
    std::uint64_t add(SlotId listener, std::function<void(Args...)> call) {
      const std::uint64_t id = next_id_++;
      (raising_ > 0 ? added_ : entries_).push_back({id, listener, std::move(call)});
      return id;
    }

    void drop(std::uint64_t id) override {
      for (auto* list : {&entries_, &added_})
        for (Entry& entry : *list)
          if (entry.id == id) entry.id = 0;
      if (raising_ == 0) sweep();
    }

    std::size_t raise(Args&... args) {
      ++raising_;
      std::size_t called = 0;
      // By index: a listener may connect or disconnect others while it runs.
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == 0) continue;
        Component* listener = resolve_component(entries_[i].listener);
        if (listener == nullptr) {
          entries_[i].id = 0;
          continue;
        }
        if (!listener->enabled()) continue;
        entries_[i].call(args...);
        ++called;
      }
      if (--raising_ == 0) sweep();
      return called;
    }

    std::size_t count() const {
      std::size_t n = 0;
      for (const auto* list : {&entries_, &added_})
        for (const Entry& entry : *list) n += entry.id != 0 ? 1 : 0;
      return n;
    }

   private:
    struct Entry {
      std::uint64_t id = 0;  // 0 once disconnected
      SlotId listener;
      std::function<void(Args...)> call;
    };

    // Drops the ended entries and takes in those connected during a raise, keeping the order.
    void sweep() {
      std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
      for (Entry& entry : added_)
        if (entry.id != 0) entries_.push_back(std::move(entry));
      added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // connected during a raise
    std::uint64_t next_id_ = 1;
    int raising_ = 0;
  };

  std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace sk
