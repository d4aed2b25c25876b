/*
 * Holds the game side's control of one source. Setters and transport calls change playback_ under
 * the mixer's lock, and the mixer reads the same fields and advances the position while it
 * renders. Activation registers the source and deactivation or destruction removes it; outside
 * that span mixer_ is null, Lock returns an empty lock and Play does nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

// The copy shares the clip but leaves mixer_ and mixerSlot_ at their defaults, because the mixer's
// list holds only the original's address.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), playOnActivate(other.playOnActivate) {
  playback_.clip = other.playback_.clip;
  playback_.volume = other.playback_.volume;
  playback_.loop = other.playback_.loop;
  playback_.mute = other.playback_.mute;
  playback_.group = other.playback_.group;
}

AudioSource::~AudioSource() {
  // Unregister takes the mixer's lock, so a buffer being mixed is done with this source before its
  // memory goes. After OnDeactivate mixer_ is null and nothing is left to do.
  if (mixer_) mixer_->Unregister(*this);
}

std::unique_lock<std::mutex> AudioSource::Lock() const {
  return mixer_ ? std::unique_lock<std::mutex>(mixer_->mutex_) : std::unique_lock<std::mutex>();
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Locals are destroyed in reverse order, so declaring this before the lock lets a last reference
  // free its samples without holding up the audio thread.
  AudioClipPtr previous;  // released after the lock
  auto lock = Lock();
  previous = std::move(playback_.clip);
  playback_.clip = std::move(clip);
  playback_.playing = false;
  playback_.paused = false;
  playback_.position = 0;
}

std::string_view AudioSource::clipName() const {
  // The view points into the clip's own string and lasts only as long as that clip.
  return playback_.clip ? std::string_view(playback_.clip->name()) : std::string_view();
}

void AudioSource::SetVolume(float volume) {
  const float clamped = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
  auto lock = Lock();
  playback_.volume = clamped;
}

void AudioSource::SetLoop(bool loop) {
  auto lock = Lock();
  playback_.loop = loop;
}

void AudioSource::SetMute(bool mute) {
  auto lock = Lock();
  playback_.mute = mute;
}

void AudioSource::SetGroup(AudioGroup group) {
  auto lock = Lock();
  playback_.group = group;
}

void AudioSource::Play() {
  // These checks keep the rule that a playing source has a clip with frames, which the mixer
  // relies on when it dereferences the clip and wraps by its length.
  if (!mixer_ || !playback_.clip || playback_.clip->frameCount() == 0) return;
  auto lock = Lock();
  playback_.playing = true;
  playback_.paused = false;
  playback_.position = 0;
}

void AudioSource::Stop() {
  auto lock = Lock();
  playback_.playing = false;
  playback_.paused = false;
  playback_.position = 0;
}

void AudioSource::Pause() {
  auto lock = Lock();
  // A stopped source never becomes paused, so a later Play is not needed to clear a stale pause.
  if (playback_.playing) playback_.paused = true;
}

void AudioSource::UnPause() {
  auto lock = Lock();
  playback_.paused = false;
}

bool AudioSource::isPlaying() const {
  auto lock = Lock();
  return playback_.playing && !playback_.paused;
}

bool AudioSource::isPaused() const {
  auto lock = Lock();
  return playback_.playing && playback_.paused;
}

float AudioSource::time() const {
  auto lock = Lock();
  if (!playback_.clip) return 0;
  // The position counts clip frames, so the output rate plays no part: 22050 at 44100 Hz reads 0.5
  // s.
  return static_cast<float>(playback_.position / playback_.clip->sampleRate());
}

void AudioSource::SetTime(float seconds) {
  auto lock = Lock();
  if (!playback_.clip) return;
  const double frames = static_cast<double>(seconds) * playback_.clip->sampleRate();
  const double last = static_cast<double>(playback_.clip->frameCount());
  // Negative and NaN times fail the comparison and go to the start.
  playback_.position = frames > 0 ? std::min(frames, last) : 0.0;
}

void AudioSource::OnActivate() {
  // Registration comes first, since Play returns early while mixer_ is null.
  runtime().System<AudioMixer>().Register(*this);
  if (playOnActivate) Play();
}

void AudioSource::OnDeactivate() {
  if (mixer_) mixer_->Unregister(*this);
}

}  // namespace engine
