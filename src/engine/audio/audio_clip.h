#pragma once
// AudioClip: a named, immutable block of float samples (mono or interleaved stereo) at a sample
// rate. Sources share clips through std::shared_ptr<const AudioClip>, so the audio thread may
// read one while the game assigns another.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// Checks the layout; throws std::invalid_argument naming the bad field and value.
  AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

  /// A shared clip, ready to assign to sources.
  static std::shared_ptr<const AudioClip> Make(std::string name, int channels, int sampleRate,
                                               std::vector<float> samples);
  /// A clip of `frames` silent frames whose samples its maker writes after it is shared (a long
  /// tune made a piece per frame), then calls Finish. Until then it plays as silence that holds
  /// its place: a source of it waits at its start. Its samples take memory only once the maker
  /// first asks for them, so a scene that merely names a long tune is built without that cost.
  static std::shared_ptr<AudioClip> MakeUnfinished(std::string name, int channels, int sampleRate,
                                                   std::size_t frames);
  /// Whether its samples are all written (always, for a clip made whole).
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  /// The samples to write (silent at first), for the maker of an unfinished clip only, before
  /// Finish; nullptr once finished.
  float* unfinishedSamples();
  /// Marks the samples written: from now on the clip plays.
  void Finish() { finished_.store(true, std::memory_order_release); }

  const std::string& name() const { return name_; }
  /// 1 (mono) or 2 (stereo, interleaved left/right).
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  /// Samples per channel.
  std::size_t frameCount() const { return frameCount_; }
  /// Duration in seconds.
  double length() const { return static_cast<double>(frameCount_) / sampleRate_; }
  /// Empty while an unfinished clip's maker has not yet asked for them.
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  std::vector<float> samples_;
  std::size_t frameCount_;
  std::atomic<bool> finished_{true};  // the mixer's thread reads no sample before it is set
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
