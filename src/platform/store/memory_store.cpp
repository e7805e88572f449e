/*
 * Keeps one typed value per key in an ordered map: the setters write through put, while the typed
 * getters read through find and leave conversion and fallback to the *_or helpers.
 */
#include "platform/store/memory_store.h"

#include <utility>

namespace sk {

int MemoryStore::get_int(std::string_view key, int fallback) const {
  return int_or(find(key), fallback);
}

float MemoryStore::get_float(std::string_view key, float fallback) const {
  return float_or(find(key), fallback);
}

double MemoryStore::get_double(std::string_view key, double fallback) const {
  return double_or(find(key), fallback);
}

std::string MemoryStore::get_string(std::string_view key, std::string_view fallback) const {
  return string_or(find(key), fallback);
}

void MemoryStore::set_int(std::string_view key, int value) {
  put(key, value);
}
void MemoryStore::set_float(std::string_view key, float value) {
  // Widening to double represents every float exactly, so storing loses no precision.
  put(key, static_cast<double>(value));
}
void MemoryStore::set_double(std::string_view key, double value) {
  put(key, value);
}
void MemoryStore::set_string(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

bool MemoryStore::has_key(std::string_view key) const {
  return values_.find(key) != values_.end();
}

std::optional<StoreValue> MemoryStore::find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// Replaces the value together with its type: set_int then set_string on one key leaves only the
// string.
void MemoryStore::put(std::string_view key, StoreValue value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

// Goes in ascending key order; both arguments refer into the map, so a visitor must copy what it
// keeps.
void MemoryStore::visit_entries(
    const std::function<void(std::string_view key, const StoreValue& value)>& visit) const {
  for (const auto& [key, value] : values_) visit(key, value);
}

}  // namespace sk
