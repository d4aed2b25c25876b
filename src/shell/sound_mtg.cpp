#include "shell/sound_mtg.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "progress/settings_mtg.h"

namespace game {

void SoundMtg::OnCreate() {
  if (engine::ClaimSingleton(instance, *this)) runtime().DontDestroyOnLoad(object());
}

bool SoundMtg::EffectsOff() const {
  const SettingsMtg* settings = SettingsMtg::instance.get();
  return settings && settings->FxSoundIsOff();
}

void SoundMtg::PlayButtonClickSound() { PlayFXSound(menuClickSource.get()); }
void SoundMtg::PlayInstructionSound() { PlayFXSound(instructionSource.get()); }

void SoundMtg::PlayFXSound(engine::AudioSource* source) {
  if (!source || EffectsOff()) return;
  source->Play();
}

void SoundMtg::ChangeMusicWithFadeOutIn(std::shared_ptr<const engine::AudioClip> clip) {
  if (musicSource && clip) musicSource->SetClip(std::move(clip));
}

void SoundMtg::RunFadeMusicIn() { StartRoutine(FadeMusicIn()); }

engine::Routine SoundMtg::FadeMusicIn() {
  float volume = 0;
  while (volume <= 1) {
    if (musicSource) musicSource->SetVolume(volume);
    volume += time().deltaTime / fadeSpeed;
    co_await engine::WaitFrame{};
  }
}

void SoundMtg::SetMusicVolume(float decibels) {
  runtime().System<engine::AudioMixer>().SetFloat("musicVol", decibels);
}

void SoundMtg::SetEfxVolume(float decibels) {
  runtime().System<engine::AudioMixer>().SetFloat("efxVol", decibels);
}

void SoundMtg::ApplyMusicSwitch(bool off) {
  SetMusicVolume(off ? -80.0f : 0.0f);
  if (musicSource) musicSource->SetMute(off);
}

void SoundMtg::ApplyEfxSwitch(bool off) {
  SetEfxVolume(off ? -80.0f : 0.0f);
  if (menuClickSource) menuClickSource->SetMute(off);
  if (instructionSource) instructionSource->SetMute(off);
}

}  // namespace game
