/*
 * Opens a stereo float device and lets SDL's audio thread pull samples from the mixer through
 * Callback. AttachOutput and DetachOutput bracket the time the device plays.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include "engine/audio/audio_mixer.h"

namespace platform {

SdlAudioOutput::SdlAudioOutput(engine::AudioMixer& mixer, std::string& error) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // Only the frequency may differ from the request, so Callback can rely on two float channels.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = std::string("no sound: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // The device opens paused; the rate must be set before unpausing, because Callback reads it.
  rate_ = got.freq;
  mixer_.AttachOutput();
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ == 0) return;
  // Close first: after it returns the callback no longer runs, then the mixer moves sources again.
  SDL_CloseAudioDevice(device_);
  mixer_.DetachOutput();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto& out = *static_cast<SdlAudioOutput*>(self);
  // A frame is two 4-byte floats, so 8192 bytes make 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  out.mixer_.Mix(reinterpret_cast<float*>(stream), frames, out.rate_);
}

}  // namespace platform
