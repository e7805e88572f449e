/*
 * Builds each sound as mono samples from sine notes, filtered noise or a chord loop, chosen by
 * clip name. Short clips share one envelope, a quick rise and an exponential fall, so they start
 * and end softly. Nothing is random or cached: the same name gives the same samples, computed anew
 * on each call.
 */
#include "app/desktop/sound_clips.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

namespace sk::desktop {
namespace {

struct Note {
  float start;     // seconds
  float length;    // seconds
  float pitch;     // Hz
  float loudness;  // 0..1
};

float envelope(float t, float length) {
  // The rise takes 10 ms, or a fifth of the length for notes under 50 ms: a 30 ms click rises in 6
  // ms. A 0.1 s note has fallen to about 3% by its end, so cutting it there is barely heard.
  const float attack = std::min(0.01f, length * 0.2f);
  if (t < attack) return t / attack;
  return std::exp(-4.0f * (t - attack) / length);
}

std::vector<float> play(std::initializer_list<Note> notes, float seconds, bool bright = false) {
  // Starts silent because notes are added in: in "picked_sound" the second begins at 0.06 s while
  // the first sounds until 0.12 s. A note running past `seconds` is cut off by the size check.
  std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
  for (const Note& n : notes)
    for (std::size_t i = static_cast<std::size_t>(n.start * kSampleRate);
         i < out.size() && i < static_cast<std::size_t>((n.start + n.length) * kSampleRate); ++i) {
      const float t = static_cast<float>(i) / kSampleRate - n.start;
      const float phase = glm::two_pi<float>() * n.pitch * t;
      // A bright note adds its octave at 30% strength.
      float wave = std::sin(phase) + (bright ? 0.3f * std::sin(2.0f * phase) : 0.0f);
      out[i] += wave * envelope(t, n.length) * n.loudness;
    }
  return out;
}

// A rustle: filtered noise with a falling envelope.
std::vector<float> noise(float seconds, float smoothing, float loudness) {
  std::vector<float> out(static_cast<std::size_t>(seconds * kSampleRate));
  std::uint32_t state = 12345u;
  float low = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits, 0 to 16777215, map to -1 up to just below 1.
    const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    // A one-pole low-pass: a smaller `smoothing` follows the noise more slowly and sounds duller,
    // and 1 would leave it unfiltered.
    low += (white - low) * smoothing;
    const float t = static_cast<float>(i) / kSampleRate;
    out[i] = low * envelope(t, seconds) * loudness;
  }
  return out;
}

// The shop's background loop: a calm chord progression, eight seconds long.
std::vector<float> background_loop() {
  const float chords[4][3] = {{261.6f, 329.6f, 392.0f},
                              {220.0f, 261.6f, 329.6f},
                              {174.6f, 220.0f, 261.6f},
                              {196.0f, 246.9f, 293.7f}};
  std::vector<float> out(static_cast<std::size_t>(8 * kSampleRate), 0.0f);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Each chord holds for two seconds, so t = 5 gives bar 2, the third chord.
    const int bar = static_cast<int>(t / 2.0f) % 4;
    const float in_bar = std::fmod(t, 2.0f);
    const float swell = std::sin(glm::pi<float>() * in_bar / 2.0f);
    float v = 0.0f;
    for (float pitch : chords[bar]) v += std::sin(glm::two_pi<float>() * pitch * t);
    // A soft pluck on each beat.
    const float beat = std::fmod(t, 0.5f);
    // The chord's first note an octave up, restarted every half second and down to about 2% before
    // the next pluck.
    v += 0.6f * std::sin(glm::two_pi<float>() * chords[bar][0] * 2.0f * t) * std::exp(-8.0f * beat);
    // Three chord tones and the pluck sum to at most 3.6, so the loop peaks below 0.22. The swell
    // moves the gain between 0.6 and 1, so chords dip at their edges without going silent.
    out[i] = v * 0.06f * (0.6f + 0.4f * swell);
  }
  return out;
}

}  // namespace

// Names must match exactly; one that matches nothing falls through to the click at the end.
std::vector<float> synthesise_clip(std::string_view name) {
  if (name == "background_sound") return background_loop();
  if (name == "picked_sound")
    return play({{0, 0.12f, 520, 0.5f}, {0.06f, 0.14f, 780, 0.4f}}, 0.25f);
  if (name == "throw_sound") return noise(0.35f, 0.08f, 0.8f);
  if (name == "place_item_sound") return play({{0, 0.1f, 660, 0.5f}}, 0.15f, true);
  if (name == "collect_sound")
    return play({{0, 0.08f, 880, 0.5f}, {0.05f, 0.1f, 1175, 0.4f}}, 0.2f, true);
  if (name == "note_given_sound") return noise(0.2f, 0.3f, 0.6f);
  if (name == "coin_given_sound")
    return play({{0, 0.15f, 2093, 0.35f}, {0.04f, 0.15f, 2637, 0.3f}}, 0.22f, true);
  if (name == "key_sound") return play({{0, 0.06f, 1046, 0.4f}}, 0.08f);
  if (name == "clear_sound") return play({{0, 0.1f, 440, 0.4f}, {0.08f, 0.1f, 330, 0.4f}}, 0.2f);
  if (name == "cash_payment_sound" || name == "card_payment_sound")
    return play({{0, 0.15f, 523, 0.45f}, {0.1f, 0.15f, 659, 0.45f}, {0.2f, 0.3f, 784, 0.5f}}, 0.55f,
                true);
  if (name == "price_changed_sound")
    return play({{0, 0.08f, 740, 0.4f}, {0.06f, 0.08f, 988, 0.35f}}, 0.15f);
  if (name == "error_sound")
    return play({{0, 0.12f, 220, 0.5f}, {0.12f, 0.18f, 185, 0.5f}}, 0.32f, true);
  return play({{0, 0.03f, 1200, 0.2f}}, 0.04f);
}

}  // namespace sk::desktop
