#pragma once
// A runtime with its mixer and helpers to put sources with simple clips into the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "platform/headless/headless_runner.h"

namespace test {

/// A mono clip whose every sample is `value`.
inline engine::AudioClipPtr ConstantClip(float value, std::size_t frames, int rate = 48000,
                                         std::string name = "constant") {
  return engine::AudioClip::Make(std::move(name), 1, rate, std::vector<float>(frames, value));
}

/// A mono clip with these samples.
inline engine::AudioClipPtr MonoClip(std::vector<float> samples, int rate = 48000) {
  return engine::AudioClip::Make("mono", 1, rate, std::move(samples));
}

class AudioFixture : public ::testing::Test {
 protected:
  engine::Runtime rt;
  platform::HeadlessRunner run{rt};
  engine::AudioMixer& mixer = rt.System<engine::AudioMixer>();

  engine::AudioSource& AddSource(engine::AudioClipPtr clip,
                                 engine::AudioGroup group = engine::AudioGroup::Master,
                                 const std::string& name = "speaker") {
    auto& source = rt.CreateObject(name).AddComponent<engine::AudioSource>();
    source.SetClip(std::move(clip));
    source.SetGroup(group);
    return source;
  }

  /// Mixes `frames` stereo frames at 48 kHz.
  std::vector<float> Mix(int frames, int rate = 48000) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 99.0f);
    mixer.Mix(out.data(), frames, rate);
    return out;
  }
};

}  // namespace test
