// Bullet steps with the game's own sines and cosines: on the desktop it is a shared library,
// which finds the program's sinf and the others only if the program hands them out. If it
// found the C library's, a spinning box would turn otherwise in the browser build.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cmath>

namespace sk::test {
namespace {

struct CName {
  const char* name;
  void* ours;
};

TEST(SharedMath, TheCNamesBulletCallsAreTheProgramsOwn) {
  const CName names[] = {
      {"sinf", reinterpret_cast<void*>(&::sinf)},     {"cosf", reinterpret_cast<void*>(&::cosf)},
      {"tanf", reinterpret_cast<void*>(&::tanf)},     {"asinf", reinterpret_cast<void*>(&::asinf)},
      {"acosf", reinterpret_cast<void*>(&::acosf)},   {"atanf", reinterpret_cast<void*>(&::atanf)},
      {"atan2f", reinterpret_cast<void*>(&::atan2f)},
  };
  // What a shared library's call is bound to: the first definition in the global scope.
  for (const CName& c : names) EXPECT_EQ(dlsym(RTLD_DEFAULT, c.name), c.ours) << c.name;
}

}  // namespace
}  // namespace sk::test
