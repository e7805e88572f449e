#pragma once
// The game's sounds, made in code at start: no recorded files ship with the game.
#include <string_view>
#include <vector>

namespace sk::desktop {

inline constexpr int kSampleRate = 44100;

/// Mono samples in -1..1 for the clip of that name (the sound board's clip names); an unknown
/// name gives a short soft click, so a new sound is heard before it has a voice of its own.
std::vector<float> synthesise_clip(std::string_view name);

}  // namespace sk::desktop
