/*
 * Keeps one process-wide flag that requests raise and a flush clears, so several commits between
 * flushes end in a single call of the sink. The sink starts as the host's own, which is empty
 * outside the browser.
 */
#include "platform/services/durable_storage.h"

#include <atomic>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/saves.js copies the data folder into IndexedDB, one copy at a time.
EM_JS(void, sk_sync_data_folder_to_page_storage, (), {
  if (Module["storekeeperSaves"]) Module["storekeeperSaves"].sync("commit");
});
#endif

namespace sk {
namespace {

std::function<void()> host_sink() {
#ifdef __EMSCRIPTEN__
  return [] { sk_sync_data_folder_to_page_storage(); };
#else
  return {};
#endif
}

std::atomic<bool> requested{false};

std::function<void()>& sink() {
  static std::function<void()> current = host_sink();
  return current;
}

}  // namespace

void request_durable_sync() {
  requested.store(true, std::memory_order_relaxed);
}

bool durable_sync_requested() {
  return requested.load(std::memory_order_relaxed);
}

void flush_durable_sync() {
  // Clears the flag before the copy runs, so a request made during the copy stays for the next
  // flush.
  if (!requested.exchange(false, std::memory_order_relaxed)) return;
  if (const auto& copy = sink()) copy();
}

void set_durable_sync_sink(std::function<void()> given) {
  sink() = given ? std::move(given) : host_sink();
}

}  // namespace sk
