// The mixing of samples: every playing source, resampled linearly to the output rate, scaled by
// its volume and its group's and the master's gains, summed into interleaved stereo.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"

namespace engine {

// The caller holds the mixer's lock and passes clip frames, not output frames. The clip needs at
// least one frame, which AudioSource::Play checks before it sets playing.
void AudioMixer::AdvanceBy(AudioSource& source, double frames) {
  AudioSource::Playback& p = source.playback_;
  p.position += frames;
  const auto count = static_cast<double>(p.clip->frameCount());
  if (p.position < count) return;
  if (p.loop) {
    // The remainder also covers a step longer than the clip: with 100 frames, 250.5 becomes 50.5,
    // keeping the fraction.
    p.position = std::fmod(p.position, count);
  } else {
    p.playing = false;
    p.position = 0;
  }
}

void AudioMixer::MixSource(AudioSource& source, float gain, float* out, int frames,
                           int outputRate) {
  AudioSource::Playback& p = source.playback_;
  const AudioClip& clip = *p.clip;
  // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output moves 0.5 each time.
  const double step = static_cast<double>(clip.sampleRate()) / outputRate;
  if (gain == 0) {  // silent: only the position moves
    AdvanceBy(source, step * frames);
    return;
  }
  const std::size_t count = clip.frameCount();
  const float* samples = clip.samples().data();
  const bool stereo = clip.channels() == 2;
  // AdvanceBy clears playing when an unlooped clip ends inside the buffer; the remaining frames
  // keep what other sources added.
  for (int f = 0; f < frames && p.playing; ++f) {
    const auto i = static_cast<std::size_t>(p.position);
    // Position 2.25 gives i = 2 and along = 0.25, so the output is three quarters of frame 2 and
    // one quarter of frame 3.
    const auto along = static_cast<float>(p.position - static_cast<double>(i));
    // The frame after the last is the first for a loop and silence otherwise.
    std::size_t next = i + 1;
    const bool hasNext = next < count || p.loop;
    if (next >= count) next = 0;
    float left, right;
    if (stereo) {
      const float l1 = hasNext ? samples[2 * next] : 0.0f;
      const float r1 = hasNext ? samples[2 * next + 1] : 0.0f;
      left = samples[2 * i] + (l1 - samples[2 * i]) * along;
      right = samples[2 * i + 1] + (r1 - samples[2 * i + 1]) * along;
    } else {
      const float s1 = hasNext ? samples[next] : 0.0f;
      left = right = samples[i] + (s1 - samples[i]) * along;
    }
    out[2 * f] += gain * left;
    out[2 * f + 1] += gain * right;
    AdvanceBy(source, step);
  }
}

void AudioMixer::Mix(float* out, int frames, int outputRate) {
  if (!out || frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  // The buffer is already silent here, and the rate is a divisor in MixSource.
  if (outputRate <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const float master = gains_[static_cast<int>(AudioGroup::Master)];
  for (AudioSource* s : sources_) {
    const AudioSource::Playback& p = s->playback_;
    if (!p.playing || p.paused || !p.clip->finished()) continue;  // an unfinished clip waits at its start
    float gain = p.mute ? 0.0f : p.volume * master;
    // The master is already in gain, so a Master source must not take it twice. Volume, master and
    // music at 0.5 each give 0.125.
    if (p.group != AudioGroup::Master) gain *= gains_[static_cast<int>(p.group)];
    MixSource(*s, gain, out, frames, outputRate);
  }
  // Clamping waits for the full sum, so opposite signals can still cancel: 0.75 + 0.75 - 0.75
  // stays 0.75.
  for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Step(Runtime& runtime) {
  if (outputAttached_) return;
  const double dt = runtime.time().unscaledDeltaTime;
  if (dt <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (AudioSource* s : sources_) {
    const AudioSource::Playback& p = s->playback_;
    // Seconds become clip frames: 0.02 s at 44100 Hz is 882.
    if (p.playing && !p.paused && p.clip->finished()) AdvanceBy(*s, dt * p.clip->sampleRate());
  }
}

}  // namespace engine
