#pragma once
// AudioSource: plays one clip at a time on its scene object. It joins the mixer when it becomes
// active and enabled and leaves it (stopping) when it is deactivated or destroyed.
//
// The values the audio thread reads (clip, volume, loop, mute, group) change through setters,
// which take the mixer's lock; they act at once, also between frames.
#include <cstddef>
#include <mutex>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_group.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// A copy keeps the configured values; it is not playing.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  /// Starts playing when it becomes active and enabled.
  bool playOnActivate = false;

  /// Assigns the clip; a source that was playing stops.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& clip() const { return playback_.clip; }
  /// The clip's name, or empty without a clip.
  std::string_view clipName() const;

  /// Volume 0–1; values outside are clamped (NaN reads as 0).
  void SetVolume(float volume);
  float volume() const { return playback_.volume; }
  void SetLoop(bool loop);
  bool loop() const { return playback_.loop; }
  /// A muted source keeps playing silently.
  void SetMute(bool mute);
  bool mute() const { return playback_.mute; }
  void SetGroup(AudioGroup group);
  AudioGroup group() const { return playback_.group; }

  /// Plays the clip from its start. Does nothing without a clip or while inactive.
  void Play();
  /// Stops and rewinds to the start.
  void Stop();
  /// Holds the position; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const;

  /// Playback position in seconds.
  float time() const;
  /// Moves the playback position, clamped to the clip's length.
  void SetTime(float seconds);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AudioMixer;

  /// What the mixer reads and advances; guarded by the mixer's lock while registered.
  struct Playback {
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    AudioGroup group = AudioGroup::Master;
    bool playing = false;
    bool paused = false;
    double position = 0;  // in clip frames
  };

  /// The mixer's lock while registered; an empty lock otherwise (only the game thread sees us).
  std::unique_lock<std::mutex> Lock() const;

  Playback playback_;
  AudioMixer* mixer_ = nullptr;  // set while registered; the mixer outlives every source
  std::size_t mixerSlot_ = 0;
};

}  // namespace engine
