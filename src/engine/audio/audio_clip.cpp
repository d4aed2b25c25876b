/*
 * Builds clips and guards their layout. A clip made whole is checked in the constructor and counts
 * as finished at once. An unfinished one states its length first, gets its memory on the maker's
 * first request and sounds only after Finish, so finished_ is what keeps the audio thread off
 * samples still being written.
 */
#include "engine/audio/audio_clip.h"

#include <string>

#include "engine/core/fault.h"
#include "engine/core/number_text.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate),
      samples_(std::move(samples)), frameCount_(0) {
  // Must come before the modulo and division below, which need a nonzero channel count. The
  // messages use name_ because name has been moved from.
  if (channels_ != 1 && channels_ != 2)
    ThrowInvalidArgument({"AudioClip '", name_, "': channels must be 1 or 2, not ", IntegerText(channels_)});
  if (sampleRate_ <= 0)
    ThrowInvalidArgument({"AudioClip '", name_, "': sampleRate must be positive, not ",
                          IntegerText(sampleRate_)});
  // Only stereo can fail here: 5 values leave half a frame, while 6 give a frameCount_ of 3.
  if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
    ThrowInvalidArgument({"AudioClip '", name_, "': samples holds ", IntegerText(samples_.size()),
                          " values, not a whole number of stereo frames"});
  frameCount_ = samples_.size() / static_cast<std::size_t>(channels_);
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, int channels, int sampleRate,
                                                 std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate,
                                           std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::MakeUnfinished(std::string name, int channels, int sampleRate,
                                                     std::size_t frames) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::vector<float>{});
  // The constructor counted 0 frames in the empty vector and left finished_ true; both are set
  // before the clip is handed out.
  clip->frameCount_ = frames;
  clip->finished_.store(false, std::memory_order_release);
  return clip;
}

float* AudioClip::unfinishedSamples() {
  if (finished()) return nullptr;
  // The mixer reads no sample of an unfinished clip, so the block may come now.
  const std::size_t values = frameCount_ * static_cast<std::size_t>(channels_);
  // Later calls find the size right and keep what has been written.
  if (samples_.size() != values) samples_.assign(values, 0.0f);
  return samples_.data();
}

}  // namespace engine
