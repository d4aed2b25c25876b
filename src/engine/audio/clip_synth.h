#pragma once
// Clips made in code: the game ships no sound files, so its clicks, steps, jingles and music
// loops are synthesised at start-up from these few shapes. All clips are mono.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

/// How a tone sounds; the envelope ramps keep its edges free of clicks.
struct ToneOptions {
  Waveform waveform = Waveform::Sine;
  float amplitude = 0.5f;
  float attackSeconds = 0.005f;
  float releaseSeconds = 0.02f;
  int sampleRate = 44100;
};

/// One note of a melody; a frequency of 0 is a rest.
struct Note {
  float frequencyHz = 0;
  float seconds = 0;
};

/// A steady tone.
AudioClipPtr MakeTone(std::string name, float frequencyHz, float seconds,
                      const ToneOptions& options = {});
/// A tone whose pitch glides from one frequency to another (a jump, a sad fall).
AudioClipPtr MakeSweep(std::string name, float fromHz, float toHz, float seconds,
                       const ToneOptions& options = {});
/// Notes one after another, each with its own envelope.
AudioClipPtr MakeMelody(std::string name, const std::vector<Note>& notes,
                        const ToneOptions& options = {});
/// White noise that decays to silence (clicks, steps, swooshes); the same seed gives the same clip.
AudioClipPtr MakeNoiseBurst(std::string name, float seconds, std::uint32_t seed = 1,
                            float amplitude = 0.5f, int sampleRate = 44100);

}  // namespace engine
