#pragma once
// SoundMtg is the audio manager: music and effect sources, the sound switches applied to the
// mixer and the sources. It lives for the whole run and is reached through `instance`.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace game {

class SoundMtg : public engine::Component {
 public:
  static inline engine::Ref<SoundMtg> instance;

  // Configured.
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> menuClickSource;
  engine::Ref<engine::AudioSource> instructionSource;
  float fadeSpeed = 1;  // seconds for a whole fade

  /// Gives the music source a new clip (the level start plays it and fades it in).
  void ChangeMusicWithFadeOutIn(std::shared_ptr<const engine::AudioClip> clip);
  /// Raises the music source's volume from 0 to 1 over `fadeSpeed` seconds.
  void RunFadeMusicIn();

  void PlayButtonClickSound();
  void PlayInstructionSound();
  void PlayFXSound(engine::AudioSource* source);
  void SetMusicVolume(float decibels);
  void SetEfxVolume(float decibels);
  /// The music switch: mixer level and the music source's mute.
  void ApplyMusicSwitch(bool off);
  /// The effects switch: mixer level and the mute of the click and instruction sources.
  void ApplyEfxSwitch(bool off);

  void OnCreate() override;

 private:
  bool EffectsOff() const;
  engine::Routine FadeMusicIn();
};

}  // namespace game
