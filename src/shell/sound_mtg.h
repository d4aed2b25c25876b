#pragma once
// SoundMtg is the audio manager: music and effect sources, the music's fades, and the sound
// switches applied to the mixer and the sources. It lives for the whole run and is reached
// through `instance`.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace game {

class SoundMtg : public engine::Component {
 public:
  static inline engine::Singleton<SoundMtg> instance;

  // Configured.
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> menuClickSource;
  engine::Ref<engine::AudioSource> instructionSource;
  /// The plain fades take this many seconds from 0 to 1; the fade-out-in moves the volume by
  /// this much per second.
  float fadeSpeed = 1;

  /// The volume the fade-out-in comes back to: what the music had when it began.
  float maxMusicVolume = 1;
  /// The halves of a fade-out-in that may go on; a newer fade-out-in stops an older one's fade-in.
  bool keepFadingIn = false;
  bool keepFadingOut = false;
  std::shared_ptr<const engine::AudioClip> menuMusic;

  /// The menu music: the music source's sound before the first frame.
  const std::shared_ptr<const engine::AudioClip>& MenuMusic() const { return menuMusic; }

  /// Assigns `clip` to the music source and plays it from its start (unless the music is off).
  void ChangeMainMusicNow(std::shared_ptr<const engine::AudioClip> clip);
  /// Fades the current music out and `clip` in, when it is another sound than the current one.
  void ChangeMusicWithFadeOutIn(std::shared_ptr<const engine::AudioClip> clip);
  /// Raises the music source's volume from 0 to 1 over `fadeSpeed` seconds.
  void RunFadeMusicIn();
  /// Lowers the music source's volume from 1 to 0 over `fadeSpeed` seconds.
  void RunFadeMusicOut();
  /// Plays the music from its start, unless the music is switched off.
  void PlayLevelMusic();
  void StopPlayLevelMusic();

  void PlayButtonClickSound();
  /// The button click of the run's sound manager; nothing when there is none.
  static void PlayClick();
  void PlayInstructionSound();
  void PlayFXSound(engine::AudioSource* source);
  void SetMusicVolume(float decibels);
  void SetEfxVolume(float decibels);
  /// The music switch: mixer level and the music source's mute.
  void ApplyMusicSwitch(bool off);
  /// The effects switch: mixer level and the mute of the click and instruction sources.
  void ApplyEfxSwitch(bool off);

  void OnCreate() override;
  void OnStart() override;

 private:
  /// One step of the plain fades: set the volume, then move it by frame time / fadeSpeed.
  void SetMusic(float& volume, float direction);
  engine::Routine FadeMusicOut();
  bool MusicOff() const;
  bool EffectsOff() const;
  engine::Routine FadeMusicIn();
  engine::Routine FadeOutInMusicSound(std::shared_ptr<const engine::AudioClip> clip);
};

}  // namespace game
