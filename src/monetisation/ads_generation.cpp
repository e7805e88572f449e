/*
 * Keeps the generation counter and the start-up flag together, so that raising one clears the
 * other.
 */
#include "monetisation/ads_generation.h"

namespace sk {
namespace {
std::uint64_t g_generation = 0;
bool g_started_up = false;
}  // namespace

std::uint64_t ads_generation() {
  return g_generation;
}

void next_ads_generation() {
  ++g_generation;
  g_started_up = false;
}

bool& ads_started_up() {
  return g_started_up;
}

}  // namespace sk
