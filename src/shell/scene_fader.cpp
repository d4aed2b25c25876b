/*
 * Drives the overlay's opacity, and on request the music volume, one step per frame in a routine.
 * Each activation uncovers the screen; leaving a scene runs the same fade and loads the next scene
 * only once it has finished. The routines can outlive the fader, so they check their reference to
 * it after every wait.
 */
#include "shell/scene_fader.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "shell/sound_mtg.h"

namespace game {

void SceneFader::OnCreate() { engine::ClaimSingleton(instance, *this); }

void SceneFader::OnActivate() { StartRoutine(Fade(FadeDirection::Out, false)); }

void SceneFader::SetColorImage(float& alpha, FadeDirection direction) {
  if (fadeOutUIImage) fadeOutUIImage->SetAlpha(alpha);
  // fadeSpeed is a duration, so a larger value fades more slowly: at 0.8 a frame of 0.08 seconds
  // moves alpha by 0.1. The value is shown before it is moved, so the first frame has exactly the
  // starting opacity.
  const float step = time().deltaTime * (1 / fadeSpeed);
  alpha += direction == FadeDirection::In ? step : -step;
}

void SceneFader::SetMusic(float& volume, float direction) {
  SoundMtg* sound = SoundMtg::instance.get();
  if (sound && sound->musicSource) sound->musicSource->SetVolume(volume);
  volume += time().deltaTime * (1 / fadeSpeed) * direction;
}

engine::Routine SceneFader::Fade(FadeDirection direction, bool withMusic) {
  // Held by Ref: the routine may run on another component than the fader.
  const engine::Ref<SceneFader> self(this);
  if (direction == FadeDirection::Out) {
    float alpha = 1, volume = 0;
    while (self && alpha >= 0) {
      self->SetColorImage(alpha, direction);
      if (withMusic) self->SetMusic(volume, +1);
      co_await engine::WaitFrame{};
    }
    if (self && self->fadeOutUIImage) self->fadeOutUIImage->SetEnabled(false);  // no longer blocks touches
  } else {
    float alpha = 0, volume = 1;
    // An earlier uncovering fade leaves the image disabled, so it has to be enabled before its
    // alpha can show.
    if (fadeOutUIImage) fadeOutUIImage->SetEnabled(true);
    while (self && alpha <= 1) {
      self->SetColorImage(alpha, direction);
      if (withMusic) self->SetMusic(volume, -1);
      co_await engine::WaitFrame{};
    }
  }
}

engine::Routine SceneFader::FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad,
                                             std::shared_ptr<const engine::AudioClip> music) {
  const engine::Ref<SceneFader> self(this);
  co_await Fade(fadeDirection, music != nullptr);
  // The fader may have gone during the fade; from here on members are reached through self only.
  if (!self) co_return;
  engine::Services::analytics().CustomEvent("UsertStartLevel_V1_sceneToLoad");
  engine::Runtime& runtime = self->runtime();
  if (!runtime.HasScene(sceneToLoad)) {
    engine::Log::Error("SceneFader: there is no scene \"" + sceneToLoad + "\" to load");
    co_return;
  }
  runtime.LoadScene(sceneToLoad);
}

}  // namespace game
