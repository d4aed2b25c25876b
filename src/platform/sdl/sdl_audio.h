#pragma once
// The audio device, fed by the engine's mixer from SDL's audio thread. Without a device (no sound
// card, a dummy driver) the game plays on in silence and the mixer advances sources itself.
#include <cstdint>
#include <string>

namespace engine {
class AudioMixer;
}

namespace platform {

class SdlAudioOutput {
 public:
  /// Opens the default device; `error` says why when it cannot (then `running()` is false).
  SdlAudioOutput(engine::AudioMixer& mixer, std::string& error);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool running() const { return device_ != 0; }
  int sampleRate() const { return rate_; }

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  engine::AudioMixer& mixer_;
  std::uint32_t device_ = 0;
  int rate_ = 44100;
};

}  // namespace platform
