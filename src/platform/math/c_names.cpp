// The C library's names for the functions of trig.h, defined by the program itself. Bullet is
// a shared library on the desktop and the C library's archive in the browser: either way its
// calls, like the game's and glm's, find these first. The module's link option keeps this file
// in every program that links it, called from the program's own code or not.
#include "platform/math/trig.h"

extern "C" {

float sinf(float x) {
  return sk::trig::sin(x);
}

float cosf(float x) {
  return sk::trig::cos(x);
}

void sincosf(float x, float* sine, float* cosine) {
  sk::trig::sin_cos(x, *sine, *cosine);
}

float tanf(float x) {
  return sk::trig::tan(x);
}

float asinf(float x) {
  return sk::trig::asin(x);
}

float acosf(float x) {
  return sk::trig::acos(x);
}

float atanf(float x) {
  return sk::trig::atan(x);
}

float atan2f(float y, float x) {
  return sk::trig::atan2(y, x);
}

}  // extern "C"
