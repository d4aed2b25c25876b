#pragma once
// AudioMixer: the engine's sound system. It knows every active AudioSource, holds the gains of
// the master, music and effects groups (set through named parameters in decibels) and mixes all
// playing sources into the stereo buffer that a platform's audio output asks for.
//
// Who moves playback along:
// - With an output attached (the SDL or web backend calls AttachOutput when its device runs),
//   only Mix does, from the audio callback, so positions follow the samples really played.
// - Without one (headless runs and tests), Step advances every playing source by the frame's
//   unscaled time, so clips still end, loop and report their time. Mix may still be called
//   directly; it advances the sources it renders either way.
// - A source of an unfinished clip (AudioClip::MakeUnfinished) neither sounds nor moves until
//   the clip is finished.
//
// Threads: Mix may run on the audio thread. One std::mutex guards all state the two sides share
// (the source list, every source's playback state, the group gains). Mix holds it for one
// buffer; the game side takes it for a few field writes. Neither side allocates under it in a
// steady frame, and the audio thread never frees a clip (clips are released by the game side).
// A backend must detach its output and stop calling Mix before the Runtime is destroyed.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_group.h"
#include "engine/core/runtime.h"

namespace engine {

class AudioSource;

/// Levels at or below this are silence.
inline constexpr float kSilenceDecibels = -80.0f;

/// Linear gain of a level in decibels: 10^(dB/20), and 0 at kSilenceDecibels or below.
float DecibelsToGain(float decibels);

class AudioMixer final : public EngineSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Animation;
  /// The parameters every mixer exposes from the start.
  static constexpr const char* kMasterVolume = "masterVol";
  static constexpr const char* kMusicVolume = "musicVol";
  static constexpr const char* kEffectsVolume = "efxVol";

  AudioMixer();
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Sets a group's level through its parameter; false when no parameter has this name.
  bool SetFloat(std::string_view name, float decibels);
  /// Reads a parameter's level as last set (0 dB at first); false when the name is unknown.
  bool GetFloat(std::string_view name, float& decibels) const;
  /// Adds a parameter name for a group (or moves an existing name to another group).
  void ExposeParameter(std::string name, AudioGroup group);
  /// The linear gain of one group on its own (the master's gain is not folded in).
  float gain(AudioGroup group) const;

  /// Mixes every playing source into `frames` interleaved stereo frames at `outputRate`
  /// (out holds 2 × frames floats). Overwrites `out`; samples are clamped to [-1, 1].
  void Mix(float* out, int frames, int outputRate);

  /// Called by a platform backend when its device starts pulling samples through Mix.
  void AttachOutput() { outputAttached_ = true; }
  void DetachOutput() { outputAttached_ = false; }
  bool outputAttached() const { return outputAttached_; }

  /// Sources now registered (the active ones).
  std::size_t sourceCount() const;

  /// Advances playback by unscaled frame time when no output is attached.
  void Step(Runtime& runtime) override;

 private:
  friend class AudioSource;
  struct Parameter {
    std::string name;
    AudioGroup group;
  };

  void Register(AudioSource& source);
  /// Stops the source and forgets it.
  void Unregister(AudioSource& source);
  /// Adds one playing source, scaled by `gain`, into `out`, advancing its position.
  static void MixSource(AudioSource& source, float gain, float* out, int frames, int outputRate);
  /// Moves a playing source on by `frames` clip frames: wraps a loop, ends anything else.
  static void AdvanceBy(AudioSource& source, double frames);

  mutable std::mutex mutex_;
  std::vector<Parameter> parameters_;
  float decibels_[kAudioGroupCount] = {0, 0, 0};
  float gains_[kAudioGroupCount] = {1, 1, 1};
  std::vector<AudioSource*> sources_;  // entries removed on deactivation, so never dangling
  std::atomic<bool> outputAttached_{false};
};

}  // namespace engine
