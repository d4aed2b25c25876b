#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_source.h"

namespace engine {

float DecibelsToGain(float decibels) {
  if (!(decibels > kSilenceDecibels)) return 0;  // also NaN
  // 10^(dB / 20) as a power of two: the game's other powers are of two, and pow is a library of
  // its own in the browser build.
  constexpr float kLog2Of10 = 3.32192809f;
  return std::exp2(decibels / 20.0f * kLog2Of10);
}

AudioMixer::AudioMixer() {
  parameters_.push_back({kMasterVolume, AudioGroup::Master});
  parameters_.push_back({kMusicVolume, AudioGroup::Music});
  parameters_.push_back({kEffectsVolume, AudioGroup::Effects});
  // Room for every source a scene is likely to hold, so activations do not allocate.
  sources_.reserve(128);
}

AudioMixer::~AudioMixer() {
  // Sources leave on deactivation, which the runtime's tear-down runs first; this only guards
  // against a source outliving its runtime.
  for (AudioSource* s : sources_) s->mixer_ = nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  for (const Parameter& p : parameters_) {
    if (p.name != name) continue;
    const auto g = static_cast<int>(p.group);
    std::lock_guard<std::mutex> lock(mutex_);
    decibels_[g] = decibels;
    gains_[g] = DecibelsToGain(decibels);
    return true;
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  for (const Parameter& p : parameters_) {
    if (p.name != name) continue;
    decibels = decibels_[static_cast<int>(p.group)];  // written on this thread only
    return true;
  }
  return false;
}

void AudioMixer::ExposeParameter(std::string name, AudioGroup group) {
  if (name.empty()) throw std::invalid_argument("AudioMixer: parameter name must not be empty");
  for (Parameter& p : parameters_) {
    if (p.name == name) {
      p.group = group;
      return;
    }
  }
  parameters_.push_back({std::move(name), group});
}

float AudioMixer::gain(AudioGroup group) const { return gains_[static_cast<int>(group)]; }

std::size_t AudioMixer::sourceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sources_.size();
}

void AudioMixer::Register(AudioSource& source) {
  if (source.mixer_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  source.mixer_ = this;
  source.mixerSlot_ = sources_.size();
  sources_.push_back(&source);
}

void AudioMixer::Unregister(AudioSource& source) {
  if (source.mixer_ != this) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t slot = source.mixerSlot_;
  if (slot < sources_.size() && sources_[slot] == &source) {
    sources_[slot] = sources_.back();
    sources_[slot]->mixerSlot_ = slot;
    sources_.pop_back();
  }
  source.playback_.playing = false;
  source.playback_.paused = false;
  source.playback_.position = 0;
  source.mixer_ = nullptr;
}

}  // namespace engine
