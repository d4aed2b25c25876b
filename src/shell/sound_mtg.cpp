/*
 * Keeps one sound manager across scenes and routes music and effects through the player's
 * switches. A missing settings object counts as sound on. Two kinds of fade work on the same music
 * source: the plain ones run a volume of their own from end to end, while the fade-out-in starts
 * from the source's current volume and swaps the clip in between. They read fadeSpeed differently,
 * so changing it affects them in opposite ways.
 */
#include "shell/sound_mtg.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "progress/settings_mtg.h"

namespace game {

void SoundMtg::OnCreate() {
  // Only the instance that wins the claim is kept across scene loads.
  if (engine::ClaimSingleton(instance, *this)) runtime().DontDestroyOnLoad(object());
}

void SoundMtg::OnStart() {
  if (musicSource) {
    // Taken at the start because later music changes replace the source's clip.
    menuMusic = musicSource->clip();
    musicSource->SetMute(MusicOff());
  }
  if (menuClickSource) menuClickSource->SetMute(EffectsOff());
  if (instructionSource) instructionSource->SetMute(EffectsOff());
}

void SoundMtg::ChangeMainMusicNow(std::shared_ptr<const engine::AudioClip> clip) {
  if (!clip || !musicSource) return;
  musicSource->SetClip(std::move(clip));
  PlayLevelMusic();
}

bool SoundMtg::MusicOff() const {
  const SettingsMtg* settings = SettingsMtg::instance.get();
  return settings && settings->MusicSoundIsOff();
}

bool SoundMtg::EffectsOff() const {
  const SettingsMtg* settings = SettingsMtg::instance.get();
  return settings && settings->FxSoundIsOff();
}

void SoundMtg::PlayButtonClickSound() { PlayFXSound(menuClickSource.get()); }

void SoundMtg::PlayClick() {
  if (SoundMtg* sound = instance.get()) sound->PlayButtonClickSound();
}
void SoundMtg::PlayInstructionSound() { PlayFXSound(instructionSource.get()); }

void SoundMtg::PlayFXSound(engine::AudioSource* source) {
  if (!source || EffectsOff()) return;
  source->Play();
}

void SoundMtg::PlayLevelMusic() {
  if (musicSource && !MusicOff()) musicSource->Play();
}

void SoundMtg::StopPlayLevelMusic() {
  if (musicSource) musicSource->Stop();
}

void SoundMtg::ChangeMusicWithFadeOutIn(std::shared_ptr<const engine::AudioClip> clip) {
  // The same music keeps playing undisturbed.
  if (!clip || !musicSource || !musicSource->clip() || musicSource->clipName() == clip->name()) return;
  StartRoutine(FadeOutInMusicSound(std::move(clip)));
}

engine::Routine SoundMtg::FadeOutInMusicSound(std::shared_ptr<const engine::AudioClip> clip) {
  if (MusicOff() || !musicSource) co_return;  // the clip is not even assigned
  const float startTime = 0;
  keepFadingIn = false;
  keepFadingOut = true;  // an older fade-out-in that is fading in stops at its next check
  maxMusicVolume = musicSource->volume();
  // Here fadeSpeed is volume per second: at 1, a volume of 0.6 takes about 0.6 seconds to fade
  // out. The source is checked again after each wait, as it may have gone meanwhile.
  while (musicSource && musicSource->volume() >= 0.01f && keepFadingOut) {
    musicSource->SetVolume(musicSource->volume() - time().deltaTime * fadeSpeed);
    co_await engine::WaitFrame{};
  }
  if (!musicSource) co_return;
  // The loop ends just below 0.01 rather than at 0, so the volume is set to exact silence before
  // the clip changes.
  musicSource->SetVolume(0);
  StopPlayLevelMusic();
  keepFadingIn = true;
  keepFadingOut = false;
  musicSource->SetClip(std::move(clip));
  musicSource->SetTime(startTime);
  PlayLevelMusic();
  while (musicSource && musicSource->volume() < maxMusicVolume && keepFadingIn) {
    musicSource->SetVolume(musicSource->volume() + time().deltaTime * fadeSpeed);
    co_await engine::WaitFrame{};
  }
  if (musicSource) musicSource->SetVolume(maxMusicVolume);
}

void SoundMtg::RunFadeMusicIn() { StartRoutine(FadeMusicIn()); }

void SoundMtg::SetMusic(float& volume, float direction) {
  SoundMtg* registered = instance.get();
  // The fade acts on the registered manager's source, which need not be this component's own. The
  // volume advances even without a source, so the loops still end.
  if (registered && registered->musicSource) registered->musicSource->SetVolume(volume);
  volume += time().deltaTime * (1 / fadeSpeed) * direction;
}

engine::Routine SoundMtg::FadeMusicIn() {
  float volume = 0;
  do {
    SetMusic(volume, +1);
    co_await engine::WaitFrame{};
  } while (volume <= 1);
}

void SoundMtg::RunFadeMusicOut() { StartRoutine(FadeMusicOut()); }

engine::Routine SoundMtg::FadeMusicOut() {
  float volume = 1;
  do {
    SetMusic(volume, -1);
    co_await engine::WaitFrame{};
  } while (volume > 0);
}

void SoundMtg::SetMusicVolume(float decibels) {
  runtime().System<engine::AudioMixer>().SetFloat("musicVol", decibels);
}

void SoundMtg::SetEfxVolume(float decibels) {
  runtime().System<engine::AudioMixer>().SetFloat("efxVol", decibels);
}

void SoundMtg::ApplyMusicSwitch(bool off) {
  // The mixer works in decibels: 0 leaves the level unchanged and -80 scales the amplitude to
  // 0.0001, which is practically silent.
  SetMusicVolume(off ? -80.0f : 0.0f);
  if (musicSource) musicSource->SetMute(off);
}

void SoundMtg::ApplyEfxSwitch(bool off) {
  SetEfxVolume(off ? -80.0f : 0.0f);
  if (menuClickSource) menuClickSource->SetMute(off);
  if (instructionSource) instructionSource->SetMute(off);
}

}  // namespace game
