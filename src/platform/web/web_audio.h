#pragma once
// Sound in the browser: the engine's mixer fills Web Audio buffers that are queued a little ahead
// of the audio clock. Browsers start an audio context only inside a gesture of the player, so the
// context is made (or resumed) on the first touch, click or key; until then the game is silent
// and the mixer moves playback along by itself.
#include <vector>

namespace engine {
class AudioMixer;
}

namespace platform {

class WebAudioOutput {
 public:
  /// Samples are mixed in blocks of this many frames.
  static constexpr int kBlockFrames = 512;
  /// How far ahead of the audio clock the queue reaches: enough to cover a late animation frame.
  static constexpr double kLeadSeconds = 0.1;

  explicit WebAudioOutput(engine::AudioMixer& mixer);
  ~WebAudioOutput();
  WebAudioOutput(const WebAudioOutput&) = delete;
  WebAudioOutput& operator=(const WebAudioOutput&) = delete;

  /// From inside a gesture of the player: makes or resumes the audio context.
  void Unlock();
  /// Before every frame: tops the queue up to kLeadSeconds ahead (or lets the mixer run on its
  /// own while the context is not running).
  void Pump();

 private:
  engine::AudioMixer& mixer_;
  std::vector<float> block_;  // interleaved stereo, kBlockFrames long
  bool attached_ = false;
};

}  // namespace platform
