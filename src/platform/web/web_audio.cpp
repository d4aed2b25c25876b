#include "platform/web/web_audio.h"

#include <emscripten/emscripten.h>

#include "engine/audio/audio_mixer.h"

// Module.robotAudio = { context, queuedUntil }. The context is created in the first gesture,
// resumed in later ones, and suspended while the page is hidden.
EM_JS(void, robot_audio_unlock, (), {
  const Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return;
  let a = Module.robotAudio;
  if (!a) {
    try {
      a = Module.robotAudio = {context: new Ctx({latencyHint: "interactive"}), queuedUntil: 0};
    } catch (e) {
      return;
    }
    document.addEventListener("visibilitychange", function() {
      if (document.hidden) a.context.suspend().catch(function() {});
      else a.context.resume().catch(function() {});
    });
  }
  if (a.context.state !== "running" && !document.hidden) a.context.resume().catch(function() {});
});

// The sample rate while the context runs, else 0.
EM_JS(int, robot_audio_rate, (), {
  const a = Module.robotAudio;
  return a && a.context.state === "running" ? a.context.sampleRate : 0;
});

// Stereo frames wanted to reach `lead` seconds ahead of the clock, in whole blocks.
EM_JS(int, robot_audio_frames_wanted, (double lead, int block), {
  const a = Module.robotAudio;
  const now = a.context.currentTime;
  // After a stall (a hidden tab, a slow frame) the queue starts again just ahead of the clock.
  if (a.queuedUntil < now) a.queuedUntil = now + 0.02;
  const missing = (now + lead - a.queuedUntil) * a.context.sampleRate;
  return missing > 0 ? Math.ceil(missing / block) * block : 0;
});

// Queues `frames` interleaved stereo floats from the wasm heap right after what is queued.
EM_JS(void, robot_audio_queue, (const float* samples, int frames), {
  const a = Module.robotAudio;
  const buffer = a.context.createBuffer(2, frames, a.context.sampleRate);
  const left = buffer.getChannelData(0), right = buffer.getChannelData(1);
  const base = samples >> 2;
  for (let i = 0; i < frames; i++) {
    left[i] = HEAPF32[base + 2 * i];
    right[i] = HEAPF32[base + 2 * i + 1];
  }
  const source = a.context.createBufferSource();
  source.buffer = buffer;
  source.connect(a.context.destination);
  source.start(a.queuedUntil);
  a.queuedUntil += frames / a.context.sampleRate;
});

namespace platform {

WebAudioOutput::WebAudioOutput(engine::AudioMixer& mixer)
    : mixer_(mixer), block_(2 * kBlockFrames, 0.0f) {}

WebAudioOutput::~WebAudioOutput() {
  if (attached_) mixer_.DetachOutput();
}

void WebAudioOutput::Unlock() { robot_audio_unlock(); }

void WebAudioOutput::Pump() {
  const int rate = robot_audio_rate();
  // Only while samples really go out does the mixer's playback follow them.
  if ((rate > 0) != attached_) {
    attached_ = rate > 0;
    if (attached_) mixer_.AttachOutput();
    else mixer_.DetachOutput();
  }
  if (!attached_) return;
  for (int wanted = robot_audio_frames_wanted(kLeadSeconds, kBlockFrames); wanted > 0; wanted -= kBlockFrames) {
    mixer_.Mix(block_.data(), kBlockFrames, rate);
    robot_audio_queue(block_.data(), kBlockFrames);
  }
}

}  // namespace platform
