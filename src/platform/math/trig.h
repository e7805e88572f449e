#pragma once
// The sines, cosines and arc tangents the game steps with: the same bits on every build. The C
// library's differ between systems (glibc on the desktop, musl in the browser) in the last bit
// of a few results in a hundred, and a body spun by a throw then drifts apart within a second.
// The program's own sinf, cosf, ... are these (c_names.cpp), so the game, glm and Bullet all
// reach them through the usual calls; code need not call them by these names.
//
// Each is worked out in double precision from IEEE operations alone (no fused multiply-add, no
// library call) and rounded once to float: within half a unit in the last place but in the
// rarest of cases. Angles past 2^20 radians are reduced with less care, alike everywhere.
namespace sk::trig {

float sin(float x);
float cos(float x);
void sin_cos(float x, float& sine, float& cosine);
float tan(float x);
float asin(float x);
float acos(float x);
float atan(float x);
/// The angle of (x, y) from the x axis, in (-pi, pi], signed zeros and infinities as C has it.
float atan2(float y, float x);

}  // namespace sk::trig
